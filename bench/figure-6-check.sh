#!/usr/bin/env bash
# Checking: `quiz-file check` on two question files of 1 GiB, the whole process
# timed, against `wc -l` on the same file: figure 3's file of short blocks, and
# a Russian file of short blocks in Windows-1251 with CR LF line ends, as
# `quiz-file import` writes them (reading_bench write-russian). Both are written
# in blocks of 1 MiB: how a file was written changes how fast it is read (`wc -l`
# itself takes twice as long on a file written in pieces of 4 KiB). The best of
# five runs of each, taken in turns, the file in the page cache. Peak memory
# against that of checking 64 MiB of the same blocks: it must not grow with the
# file.
# Usage: bench/figure-6-check.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Seconds that one run of a command takes, to the microsecond; its standard
# output goes to out, its peak memory in KiB to rss.
seconds() {
    local start=$EPOCHREALTIME
    /usr/bin/time -f %M -o rss "$@" > out 2> err
    awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.6f\n", b - a }'
}

# Checks 1.dat, which must be clean; sets best_check, best_wc and peak.
measure() {
    cat 1.dat > /dev/null
    best_check='' best_wc='' peak=0
    for _ in 1 2 3 4 5; do
        t=$(seconds wc -l 1.dat)
        if [ -z "$best_wc" ] || awk -v a="$t" -v b="$best_wc" 'BEGIN { exit !(a < b) }'; then
            best_wc=$t
        fi
        t=$(seconds "$build/quiz-file/quiz-file" check 1.dat)
        if [ -s out ] || grep -qv '^1\.dat: checked, nothing found' err; then
            echo "figure 6: the checker found something in a clean file:" >&2
            head -n 3 out err >&2
            exit 1
        fi
        if [ -z "$best_check" ] || awk -v a="$t" -v b="$best_check" 'BEGIN { exit !(a < b) }'; then
            best_check=$t
        fi
        rss=$(tail -n 1 rss)
        if [ "$rss" -gt "$peak" ]; then peak=$rss; fi
    done
}

for kind in blocks russian; do
    if [ "$kind" = blocks ]; then label="6. checking 1 GiB of short blocks"
    else label="6. checking 1 GiB of Russian short blocks, CR LF"; fi
    "$build/bench/reading_bench" "write-$kind" 1.dat $((64 << 20))
    measure
    small_peak=$peak
    "$build/bench/reading_bench" "write-$kind" 1.dat $((1 << 30))
    measure
    awk -v label="$label" -v ours="$best_check" -v ref="$best_wc" -v rss="$peak" \
        -v small="$small_peak" 'BEGIN {
        printf "%s: time\t%.2f s\t%.2f s (wc -l)\t%.2fx\t<= 3x\n", label, ours, ref, ours / ref
        printf "%s: peak memory\t%.1f MiB\t%.1f MiB (64 MiB of them)\t%.2fx\t<= 1.05x (does not grow with the file)\n",
               label, rss / 1024, small / 1024, rss / small
    }'
    rm -f 1.dat
done
