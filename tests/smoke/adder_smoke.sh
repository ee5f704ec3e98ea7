#!/usr/bin/env bash
# Smoke test of the real adder program under Xvfb, driven by X input events;
# with SMOKE_WM=openbox under that window manager (xvfb_session.sh).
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

# The focus starts on the button: Return presses it, adding two empty boxes.
xdotool key Return
wait_for 30 check_screen "$out/adder-start.png" Panel1='    0.00' ||
    fail "the button did not have the focus at the start"

# Tab into each edit box and type a number, then press the button with the
# mouse (its centre: window 448, 72).
xdotool key --delay 30 Tab
xdotool type --delay 30 '12.5'
xdotool key --delay 30 Tab
xdotool type --delay 30 '0.75'
click_in_window 448 72
wait_for 30 check_screen "$out/adder-sum.png" Panel1='   13.25' ||
    fail "the panel does not show the sum 13.25"

# A number beyond the double range in the second box: the error box, and the
# panel keeps the sum. Shift+Tab from the button selects the box's text.
xdotool key --delay 30 shift+Tab
xdotool type --delay 30 '1e400'
xdotool key --delay 30 Tab Return
wait_for_error_box adder
check_screen "$out/adder-error.png" Panel1='   13.25' || fail "the error changed the panel"
close_error_box

# The focus is back on the button: Return presses it, and the same error comes up.
xdotool key Return
wait_for_error_box adder
close_error_box

# The program goes on: the next press computes afresh.
xdotool key --delay 30 shift+Tab
xdotool type --delay 30 -- '-2.5'
xdotool key --delay 30 Tab Return
wait_for 30 check_screen "$out/adder-after-error.png" Panel1='   10.00' ||
    fail "the panel does not show the sum 10.00 after the error"

# Alt+F4 ends the program, and so does, in a second run, the close button on
# the title bar.
if [ -n "$window_manager" ]; then
    xdotool key alt+F4
    wait_for_exit
    start_program "$adder" 277,280 651x350
    click_close_button
else
    # The message that a close box sends.
    "$close_window" "$window" || fail "cannot close the window"
fi
wait_for_exit
echo "adder smoke test passed; screenshots in $out"
