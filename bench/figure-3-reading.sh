#!/usr/bin/env bash
# Reading: a question file of 1 GiB made of short blocks, and one whose single
# question line is 1 GiB long, each read through the quiz flow to its results,
# against `wc -l` on the same file in the same run. Best of three runs each, the
# file in the page cache. Peak memory against the longest line plus 16 MiB.
# Usage: bench/figure-3-reading.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
bench=$build/bench/reading_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Seconds of the fastest of three runs of a command.
fastest() {
    local best='' t
    for _ in 1 2 3; do
        t=$( { /usr/bin/time -f %e "$@" > /dev/null; } 2>&1 | tail -n 1)
        if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
    done
    echo "$best"
}

figure() {
    local label=$1 kind=$2
    "$bench" "write-$kind" 1.dat $((1 << 30))
    cat 1.dat > /dev/null
    local reference best='' rss=0 longest=0 seconds peak line
    reference=$(fastest wc -l 1.dat)
    for _ in 1 2 3; do
        read -r seconds peak line < <("$bench" read)
        if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$seconds
        fi
        [ "$peak" -gt "$rss" ] && rss=$peak
        longest=$line
    done
    rm -f 1.dat
    awk -v label="$label" -v ours="$best" -v ref="$reference" -v rss="$rss" -v line="$longest" '
        BEGIN {
            printf "%s: time\t%.2f s\t%.2f s (wc -l)\t%.2fx\t<= 3x\n", label, ours, ref, ours / ref
            bound = line / 1024 + 16 * 1024
            printf "%s: peak memory\t%.1f MiB\t%.1f MiB (longest line + 16 MiB)\t%.2fx\t<= 1x\n",
                   label, rss / 1024, bound / 1024, rss / bound
        }'
}

figure "3. reading 1 GiB of short blocks" blocks
figure "3. reading a 1 GiB question line" line
