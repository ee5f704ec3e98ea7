#!/usr/bin/env bash
# Smoke test of a real program on a display of 8 bits per pixel, which it cannot
# paint: it must say so on standard error and end with status 1, and no window
# of it may appear.
# Usage: low_depth_smoke.sh PROGRAM
# Exits 77 (skipped) only when Xvfb cannot start.
set -euo pipefail
program=$(realpath "$1")
name=$(basename "$program")
SMOKE_DEPTH=8
source "$(dirname "$0")/xvfb_session.sh"

# xev reports every window mapped on the screen; it ends with the display. A
# mark set on the root window shows in its report after everything before it;
# set until it shows, since xev listens only some time after it starts.
xev -root -event substructure -event property >"$work/events" &
marks=0
set_mark() {
    xprop -root -f SMOKE_MARK 8s -set SMOKE_MARK "$marks"
    [ "$(grep -c '(SMOKE_MARK)' "$work/events")" -ge "$marks" ]
}
mark() {
    marks=$((marks + 1))
    wait_for 50 set_mark || fail "xev reports no events"
}

shown() { grep -q MapNotify "$work/events"; }
ended_or_shown() { ! kill -0 "$app_pid" 2>/dev/null || shown; }

mark
(cd "$work" && exec "$program") 2>"$work/stderr" &
app_pid=$!
wait_for 100 ended_or_shown || fail "$name neither ended nor showed a window"
mark
! shown || fail "$name showed a window"
status=0
wait "$app_pid" || status=$?
app_pid=""
cat "$work/stderr" >&2
[ "$status" -eq 1 ] || fail "$name ended with status $status, not 1"
grep -q "^$name: .*8 bits per pixel.*at least 16 bits per pixel" "$work/stderr" ||
    fail "$name did not say that the display has too few bits per pixel"
echo "$name low-depth smoke test passed"
