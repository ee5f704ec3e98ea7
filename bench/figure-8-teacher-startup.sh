#!/usr/bin/env bash
# Start-up of quiz-teacher on the sample folder (both question files read and
# checked, quiz.ini read) from exec to its first painted window, against a plain
# QMainWindow of the same size holding a QTabWidget with four empty tabs under
# the window's own tab names and title (so that both draw the same texts), on
# the offscreen platform and under Xvfb. Medians of interleaved runs of the
# time and of the peak resident memory at the first paint, which every one of
# them reports on standard output (PLATFORM_QUIT_AFTER_FIRST_PAINT), then quits.
# Usage: bench/figure-8-teacher-startup.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
build=$(realpath "$1")
samples=$(realpath "$(dirname "$0")/../samples/classroom")
runs=31
work=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid"; rm -rf "$work"' EXIT
export PLATFORM_QUIT_AFTER_FIRST_PAINT=1 LANG=ru_RU.UTF-8 XDG_CONFIG_HOME="$work/config"
cd "$work"

measure() {
    local platform=$1
    QT_QPA_PLATFORM=$platform "$build/bench/startup_timer" "$runs" \
        "$build/quiz-teacher/quiz-teacher" "$samples" --- "$build/bench/tabs_window" 1000 680 "Тесты — $(basename "$samples")" \
        2>/dev/null | paste -sd' ' |
        awk -v label="8. start-up, quiz-teacher, $platform" '{
            printf "%s: time\t%.1f ms\t%.1f ms (QMainWindow, same tabs)\t%.2fx\t<= 1.3x\n", label, $1, $3, $1 / $3
            printf "%s: peak memory\t%d KB\t%d KB (QMainWindow, same tabs)\t%.2fx\t-\n", label, $2, $4, $2 / $4
        }'
}

measure offscreen

if start_xvfb "$work"; then
    measure xcb
fi
