#!/usr/bin/env bash
# Start-up: each program from exec to its first painted window, against a minimal
# Qt Widgets program showing a window of the same size that draws one line of
# text, built the same way; on the offscreen platform and under Xvfb. Like our
# windows, and unlike an empty one, it loads the fonts before its first paint.
# Rows without a target compare with the same window left empty. Medians of
# interleaved runs of the time from exec to the end of the first paint and of
# the peak resident memory at that moment: PLATFORM_QUIT_AFTER_FIRST_PAINT makes
# every one of them report both on standard output once its window has painted,
# then quit.
# Usage: bench/figure-1-startup.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
build=$(realpath "$1")
runs=31
work=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid"; rm -rf "$work"' EXIT
export PLATFORM_QUIT_AFTER_FIRST_PAINT=1
cd "$work"

programs=("quiz 758 529")
[ -x "$build/adder/adder" ] && programs+=("adder 651 350")

measure() {
    local platform=$1
    for entry in "${programs[@]}"; do
        read -r name width height <<<"$entry"
        QT_QPA_PLATFORM=$platform "$build/bench/startup_timer" "$runs" \
            "$build/$name/$name" --- "$build/bench/minimal_window" "$width" "$height" \
            --- "$build/bench/minimal_window" "$width" "$height" text \
            2>/dev/null | paste -sd' ' |
            awk -v label="1. start-up, $name, $platform" '{
                printf "%s: time\t%.1f ms\t%.1f ms (one line of text)\t%.2fx\t<= 1.2x\n", label, $1, $5, $1 / $5
                printf "%s: peak memory\t%d KB\t%d KB (one line of text)\t%.2fx\t<= 1.2x\n", label, $2, $6, $2 / $6
                printf "%s, empty reference: time\t%.1f ms\t%.1f ms (empty window)\t%.2fx\t-\n", label, $1, $3, $1 / $3
                printf "%s, empty reference: peak memory\t%d KB\t%d KB (empty window)\t%.2fx\t-\n", label, $2, $4, $2 / $4
            }'
    done
}

measure offscreen

if start_xvfb "$work"; then
    measure xcb
fi
