#!/usr/bin/env bash
# Moodle's banks, beside figure 6: `quiz-file export` to GIFT of a question
# file with one question line of 256 MiB and `quiz-file import` of the GIFT
# back, and the same through Moodle XML for a line of 16 MiB (import reads a
# bank of up to 64 MiB): peak memory against three times the longest question
# plus 16 MiB. Then `quiz-file import` of about 100 MB of GIFT in short
# Russian questions against `iconv -f UTF-8 -t CP1251` over the same bytes into
# a file, the best of five runs of each.
# Usage: bench/figure-6-moodle.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
quiz_file=$build/quiz-file/quiz-file

# Runs a command that must succeed with no finding but the window's cut of a
# long question line; prints its peak memory in KiB.
peak() {
    LC_ALL=C /usr/bin/time -f %M -o rss "$@" > out 2> err
    if grep -qv '^1\.dat:2: warning: the window cuts this question at its edge' out; then
        echo "figure 6: quiz-file found something in a clean file:" >&2
        head -n 3 out >&2
        exit 1
    fi
    tail -n 1 rss
}

# One row: label, peak KiB, the file whose longest line (one question) bounds it.
row() {
    local longest
    longest=$(LC_ALL=C wc -L < "$3")
    awk -v label="$1" -v rss="$2" -v line="$longest" 'BEGIN {
        bound = 3 * line / 1024 + 16 * 1024
        printf "%s: peak memory\t%.1f MiB\t%.1f MiB (3x longest question + 16 MiB)\t%.2fx\t<= 1x\n",
               label, rss / 1024, bound / 1024, rss / bound
    }'
}

for format in gift xml; do
    if [ "$format" = gift ]; then size=$((256 << 20)); else size=$((16 << 20)); fi
    "$build/bench/reading_bench" write-line 1.dat "$size"
    exported=$(peak "$quiz_file" export 1.dat "bank.$format")
    row "6. export to $format of a $((size >> 20)) MiB question line" "$exported" 1.dat
    imported=$(peak "$quiz_file" import --as 1.dat "bank.$format" back.dat)
    row "6. import of its $format bank" "$imported" "bank.$format"
    rm -f 1.dat "bank.$format" back.dat
done

# About 100 MB of GIFT in Russian: the export of figure 6's Russian short blocks.
"$build/bench/reading_bench" write-russian 1.dat $((33 << 20))
"$quiz_file" export 1.dat bank.gift > /dev/null 2>&1
rm 1.dat
best() {
    local best=
    for _ in 1 2 3 4 5; do
        LC_ALL=C /usr/bin/time -f %e -o seconds "$@" > /dev/null 2>&1
        best=$(awk -v a="$(cat seconds)" -v b="${best:-1e9}" 'BEGIN { print (a < b) ? a : b }')
    done
    echo "$best"
}
ours=$(best "$quiz_file" import --as 1.dat --force bank.gift 1.dat)
theirs=$(best iconv -f UTF-8 -t CP1251 bank.gift -o iconv.txt)
awk -v ours="$ours" -v theirs="$theirs" -v bytes="$(stat -c %s bank.gift)" 'BEGIN {
    printf "6. import of a Russian GIFT bank of %.0f MB: time\t%.2f s\t%.2f s (iconv)\t%.2fx\t<= 4x\n",
           bytes / 1e6, ours, theirs, ours / theirs
}'
