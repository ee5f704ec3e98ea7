#!/usr/bin/env bash
# Checking: `quiz-file check` on the question file of 1 GiB of short blocks
# that figure 3 reads, the whole process timed, against `wc -l` on the same
# file; the best of five runs of each, taken in turns, the file in the page
# cache. Peak memory against the longest line plus 16 MiB.
# Usage: bench/figure-6-check.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$build/bench/reading_bench" write-blocks 1.dat $((1 << 30))
cat 1.dat > /dev/null
longest=$(LC_ALL=C wc -L < 1.dat)

# Seconds that one run of a command takes, to the microsecond; its standard
# output goes to out, its peak memory in KiB to rss.
seconds() {
    local start=$EPOCHREALTIME
    /usr/bin/time -f %M -o rss "$@" > out
    awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.6f\n", b - a }'
}

best_check='' best_wc='' peak=0
for _ in 1 2 3 4 5; do
    t=$(seconds wc -l 1.dat)
    if [ -z "$best_wc" ] || awk -v a="$t" -v b="$best_wc" 'BEGIN { exit !(a < b) }'; then
        best_wc=$t
    fi
    t=$(seconds "$build/quiz-file/quiz-file" check 1.dat)
    if [ -s out ]; then
        echo "figure 6: the checker found something in a clean file:" >&2
        head -n 3 out >&2
        exit 1
    fi
    if [ -z "$best_check" ] || awk -v a="$t" -v b="$best_check" 'BEGIN { exit !(a < b) }'; then
        best_check=$t
    fi
    rss=$(tail -n 1 rss)
    [ "$rss" -gt "$peak" ] && peak=$rss
done

awk -v ours="$best_check" -v ref="$best_wc" -v rss="$peak" -v line="$longest" '
    BEGIN {
        label = "6. checking 1 GiB of short blocks"
        printf "%s: time\t%.2f s\t%.2f s (wc -l)\t%.2fx\t<= 3x\n", label, ours, ref, ours / ref
        bound = line / 1024 + 16 * 1024
        printf "%s: peak memory\t%.1f MiB\t%.1f MiB (longest line + 16 MiB)\t%.2fx\t<= 1x\n",
               label, rss / 1024, bound / 1024, rss / bound
    }'
