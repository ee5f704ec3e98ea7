#!/usr/bin/env bash
# Smoke test of the real quiz program under Xvfb, driven by X input events.
# Usage: quiz_smoke.sh QUIZ QUIZ_SCREEN_CHECK OUTPUT_FOLDER
# Exits 77 (skipped) only when Xvfb cannot start.
set -euo pipefail
quiz=$(realpath "$1")
check=$(realpath "$2")
out=$3
mkdir -p "$out"
work=$(mktemp -d)
xvfb_pid=""
quiz_pid=""
cleanup() {
    [ -n "$quiz_pid" ] && kill "$quiz_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
    local tries=$1
    shift
    for ((i = 0; i < tries; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# A display of our own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! wait_for 100 test -s "$work/display"; then
    echo "Xvfb did not start; skipping" >&2
    exit 77
fi
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

# Three questions of four options each, in Windows-1251; answers 2, 3, 1.
printf '3\r\n' >"$work/1.dat"
for q in 1 2 3; do
    answer=$(((q % 3) + 1))
    [ "$q" -eq 3 ] && answer=1
    printf '\xc2\xee\xef\xf0\xee\xf1 %s\r\na%s\r\nb%s\r\nc%s\r\nd%s\r\notvet\r\n%s\r\n' \
        "$q" "$q" "$q" "$q" "$q" "$answer" >>"$work/1.dat"
done

(cd "$work" && exec "$quiz") &
quiz_pid=$!
wait_for 100 xdotool search --name '^Form1$' || fail "the quiz window did not appear"
window=$(xdotool search --name '^Form1$' | head -n1)
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry"
grep -q 'Position: 185,140' <<<"$geometry" || fail "window not at 185,140"
grep -q 'Geometry: 758x529' <<<"$geometry" || fail "window not 758x529"
xdotool windowfocus --sync "$window"

# "Предметы" -> "Информатика" from the keyboard: Alt, Right twice, Return, Return.
xdotool key --delay 50 alt Right Right Return Return
sleep 0.3

# Option i's centre: client x 50; client y 8 + top + 55 with tops 15, 126, 237,
# 348, below a menu bar of about 20 pixels (the buttons are 111 high).
click_option() {
    local top=$((15 + 111 * ($1 - 1)))
    # --sync waits for the pointer to move, so it leaves the spot after the click.
    xdotool mousemove --sync $((185 + 50)) $((140 + 20 + 8 + top + 55)) click 1 mousemove --sync 1 1
}
# Right, wrong, right: then Tab from the selected option reaches the main button.
for option in 2 1 1; do
    click_option "$option"
    xdotool key --delay 30 Tab Return
    if [ "$option" = 2 ]; then
        sleep 0.3
        "$check" "$out/quiz-question.png" || fail "no screenshot of a question"
    fi
done
sleep 0.3
"$check" "$out/quiz-results.png" Label1=2 Label3=1 Label6=3 ||
    fail "the results do not show 2 right, 1 wrong, grade 3"

# Tab to "выход" and press it: the program ends.
xdotool key --delay 30 Tab Return
for ((i = 0; i < 50; i++)); do
    kill -0 "$quiz_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$quiz_pid" 2>/dev/null; then
    fail "the window did not close"
fi
wait "$quiz_pid" || fail "the quiz ended with an error"
quiz_pid=""
echo "quiz smoke test passed; screenshots in $out"
