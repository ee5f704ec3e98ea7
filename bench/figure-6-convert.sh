#!/usr/bin/env bash
# Converting, beside figure 6: `quiz-file export` of figure 3's two question
# files (1 GiB of short blocks, and one question line of 1 GiB) to Aiken, and
# `quiz-file import` of each export back. Peak memory: export's must not grow
# with a file of short blocks (against the export of 64 MiB of them); each
# import's, and export's of the long line, against three times the longest line
# of the file read, plus 16 MiB. Then the time of `quiz-file import` of Russian
# Aiken banks, the exports of reading_bench write-russian's files (100 MB of
# Aiken, and figure 6's file of 1 GiB), against `iconv -f UTF-8 -t CP1251` over
# the same bytes into a file: the best of five runs of each, taken in turns.
# Usage: bench/figure-6-convert.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
quiz_file=$build/quiz-file/quiz-file

# Runs a command that must succeed with no finding but the window's cut of a
# question line of 1 GiB; prints its peak memory in KiB.
peak() {
    LC_ALL=C /usr/bin/time -f %M -o rss "$@" > out
    if grep -qv '^1\.dat:2: warning: the window cuts this question at its edge with the standard font settings, 96 dpi:' out; then
        echo "figure 6: quiz-file found something in a clean file:" >&2
        head -n 3 out >&2
        exit 1
    fi
    tail -n 1 rss
}

# One row: label, peak KiB, the file whose longest line bounds it.
row() {
    local longest
    longest=$(LC_ALL=C wc -L < "$3")
    awk -v label="$1" -v rss="$2" -v line="$longest" 'BEGIN {
        bound = 3 * line / 1024 + 16 * 1024
        printf "%s: peak memory\t%.1f MiB\t%.1f MiB (3x longest line + 16 MiB)\t%.2fx\t<= 1x\n",
               label, rss / 1024, bound / 1024, rss / bound
    }'
}

"$build/bench/reading_bench" write-blocks 1.dat $((64 << 20))
small=$(peak "$quiz_file" export 1.dat bank.txt)
rm -f 1.dat bank.txt
for kind in blocks line; do
    "$build/bench/reading_bench" "write-$kind" 1.dat $((1 << 30))
    exported=$(peak "$quiz_file" export 1.dat bank.txt)
    if [ "$kind" = blocks ]; then
        awk -v rss="$exported" -v small="$small" 'BEGIN {
            printf "6. export of 1 GiB of short blocks: peak memory\t%.1f MiB\t%.1f MiB (64 MiB of them)\t%.2fx\t<= 1.05x (does not grow with the file)\n",
                   rss / 1024, small / 1024, rss / small
        }'
    else
        row "6. export of a 1 GiB question line" "$exported" 1.dat
    fi
    imported=$(peak "$quiz_file" import --as 1.dat bank.txt back.dat)
    row "6. import of its Aiken file" "$imported" bank.txt
    rm -f 1.dat bank.txt back.dat
done

# Seconds that one run of a command takes, to the microsecond.
seconds() {
    local start=$EPOCHREALTIME
    "$@" > /dev/null
    awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.6f\n", b - a }'
}

for size in 61500000 $((1 << 30)); do
    "$build/bench/reading_bench" write-russian 1.dat "$size"
    "$quiz_file" export 1.dat bank.txt > /dev/null
    best_import='' best_iconv=''
    for _ in 1 2 3 4 5; do
        t=$(seconds iconv -f UTF-8 -t CP1251 bank.txt -o iconv.txt)
        if [ -z "$best_iconv" ] || awk -v a="$t" -v b="$best_iconv" 'BEGIN { exit !(a < b) }'; then
            best_iconv=$t
        fi
        t=$(seconds "$quiz_file" import --force --as 1.dat bank.txt back.dat)
        if [ -z "$best_import" ] || awk -v a="$t" -v b="$best_import" 'BEGIN { exit !(a < b) }'; then
            best_import=$t
        fi
    done
    if ! cmp -s back.dat 1.dat; then
        echo "figure 6: the import of the export is not the file exported" >&2
        exit 1
    fi
    bytes=$(stat -c %s bank.txt)
    awk -v ours="$best_import" -v ref="$best_iconv" -v bytes="$bytes" 'BEGIN {
        printf "6. import of a Russian Aiken bank of %.0f MB: time\t%.2f s\t%.2f s (iconv)\t%.2fx\t<= 4x\n",
               bytes / 1e6, ours, ref, ours / ref
    }'
    rm -f 1.dat bank.txt back.dat iconv.txt
done
