#!/usr/bin/env bash
# Smoke test of the real adder program under Xvfb, driven by X input events.
# Usage: adder_smoke.sh ADDER ADDER_SCREEN_CHECK X_CLOSE_WINDOW OUTPUT_FOLDER
# Exits 77 (skipped) only when Xvfb cannot start.
set -euo pipefail
adder=$(realpath "$1")
check=$(realpath "$2")
close_window=$(realpath "$3")
out=$4
mkdir -p "$out"
source "$(dirname "$0")/xvfb_session.sh"

start_program "$adder" 277,280 651x350

# The focus starts on the button: Tab into each edit box and type a number,
# then press the button with the mouse (its centre: client 448, 72).
xdotool key --delay 30 Tab
xdotool type --delay 30 '12.5'
xdotool key --delay 30 Tab
xdotool type --delay 30 '0.75'
xdotool mousemove --sync $((277 + 448)) $((280 + 72)) click 1
wait_for 30 "$check" "$out/adder-sum.png" Panel1='   13.25' ||
    fail "the panel does not show the sum 13.25"

# A number beyond the double range in the second box: the error box, and the
# panel keeps the sum. Shift+Tab from the button selects the box's text.
xdotool key --delay 30 shift+Tab
xdotool type --delay 30 '1e400'
xdotool key --delay 30 Tab Return
wait_for 50 xdotool search --onlyvisible --name '^adder$' || fail "no error box"
box=$(xdotool search --onlyvisible --name '^adder$' | head -n1)
"$check" "$out/adder-error.png" Panel1='   13.25' || fail "the error changed the panel"
# Without a window manager nothing gives the box the keyboard: we do.
xdotool windowfocus --sync "$box"
xdotool key --delay 30 Return
wait_for 50 bash -c "! xdotool search --onlyvisible --name '^adder$'" || fail "the error box did not close"

# The program goes on: the next press computes afresh.
xdotool windowfocus --sync "$window"
xdotool key --delay 30 shift+Tab
xdotool type --delay 30 -- '-2.5'
xdotool key --delay 30 Tab Return
wait_for 30 "$check" "$out/adder-after-error.png" Panel1='   10.00' ||
    fail "the panel does not show the sum 10.00 after the error"

# The close box's message ends the program at once.
"$close_window" "$window" || fail "cannot close the window"
wait_for_exit
echo "adder smoke test passed; screenshots in $out"
