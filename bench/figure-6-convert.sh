#!/usr/bin/env bash
# Converting, beside figure 6: `quiz-file export` of figure 3's two question
# files (1 GiB of short blocks, and one question line of 1 GiB) to Aiken, and
# `quiz-file import` of each export back. Peak memory against three times the
# longest line of the file read, plus 16 MiB.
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

for kind in blocks line; do
    "$build/bench/reading_bench" "write-$kind" 1.dat $((1 << 30))
    if [ "$kind" = blocks ]; then what="1 GiB of short blocks"; else what="a 1 GiB question line"; fi
    exported=$(peak "$quiz_file" export 1.dat bank.txt)
    row "6. export of $what" "$exported" 1.dat
    imported=$(peak "$quiz_file" import --as 1.dat bank.txt back.dat)
    row "6. import of its Aiken file" "$imported" bank.txt
    rm -f 1.dat bank.txt back.dat
done
