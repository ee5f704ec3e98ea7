#!/usr/bin/env bash
# Smoke test of a real program on a display of 16 bits per pixel, the fewest it
# can paint on: its window must appear and show what it shows on any display.
# Usage: depth16_smoke.sh PROGRAM SCREEN_CHECK X,Y WIDTHxHEIGHT OUT.png CONTROL=TEXT...
# Exits 77 (skipped) only when Xvfb cannot start.
set -euo pipefail
program=$(realpath "$1")
check=$(realpath "$2")
place=$3
size=$4
shot=$5
shift 5
mkdir -p "$(dirname "$shot")"
SMOKE_DEPTH=16
source "$(dirname "$0")/xvfb_session.sh"

start_program "$program" "$place" "$size"
wait_for 50 check_screen "$shot" "$@" ||
    check_screen "$shot" "$@" ||
    fail "$(basename "$program") does not paint its window on a display of 16 bits per pixel"
echo "$(basename "$program") paints at 16 bits per pixel; screenshot $shot"
