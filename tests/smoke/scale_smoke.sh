#!/usr/bin/env bash
# The quiz and the adder on a larger display: a screen of SIZE, at a resolution
# of DPI dots per inch (the desktop's Xft.dpi), or scaled by Qt's
# QT_SCALE_FACTOR. Each window stands wholly on the screen; the quiz's question
# shows its caption and options whole, drawn where the same code draws them at
# that scale, pixel for pixel; the adder's sum shows whole.
# Usage: scale_smoke.sh SIZE DPI FACTOR QUIZ QUIZ_SCREEN_CHECK ADDER ADDER_SCREEN_CHECK OUTPUT_FOLDER
# Exits 77 (skipped) only when Xvfb cannot start.
set -euo pipefail
export SMOKE_SCREEN=$1 SMOKE_DPI=$2 QT_SCALE_FACTOR=$3
quiz=$(realpath "$4")
quiz_check=$(realpath "$5")
adder=$(realpath "$6")
adder_check=$(realpath "$7")
out=$8/$1-$2dpi-x$3
mkdir -p "$out"
source "$(dirname "$0")/xvfb_session.sh"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
screen_width=${SMOKE_SCREEN%x*}
screen_height=${SMOKE_SCREEN#*x}

# Starts program $1 and waits for its window, which must stand wholly on the screen.
start_scaled() {
    (cd "$work" && exec "$1") &
    app_pid=$!
    wait_for 100 xdotool search --onlyvisible --name '^Form1$' || fail "the window of $1 did not appear"
    window=$(xdotool search --onlyvisible --name '^Form1$' | head -n1)
    local geometry x y width height
    geometry=$(geometry_of "$window")
    read -r x y width height <<<"${geometry//[,x]/ }"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le "$screen_width" ] &&
        [ $((y + height)) -le "$screen_height" ] ||
        fail "the window of $1 stands at $geometry, not wholly on the screen $SMOKE_SCREEN"
    expect_keyboard "$window"
}

printf '1\r\n' >"$work/1.dat"
printf '\xc2\xee\xef\xf0\xee\xf1 1\r\na1\r\nb1\r\nc1\r\nd1\r\notvet\r\n2\r\n' >>"$work/1.dat"

check=$quiz_check
start_scaled "$quiz"
xdotool key --delay 50 alt Right Right Return Return
wait_for 50 check_screen "$out/quiz.png" 'RadioGroup1=Вопрос 1|a1|b1|c1|d1' ||
    fail "the question does not show whole at its scaled place: $(check_screen "$out/quiz.png" \
        'RadioGroup1=Вопрос 1|a1|b1|c1|d1' 2>&1)"
kill "$app_pid"
wait "$app_pid" || true
app_pid=""

check=$adder_check
start_scaled "$adder"
xdotool key --delay 30 Tab
xdotool type --delay 30 '2'
xdotool key --delay 30 Tab
xdotool type --delay 30 '3'
xdotool key --delay 30 Tab Return
wait_for 50 check_screen "$out/adder.png" Panel1='    5.00' ||
    fail "the sum does not show whole: $(check_screen "$out/adder.png" Panel1='    5.00' 2>&1)"
echo "scale smoke test passed ($SMOKE_SCREEN, $SMOKE_DPI dpi, scale $QT_SCALE_FACTOR)"
