#!/usr/bin/env bash
# Smoke test of the real quiz program under Xvfb, driven by X input events.
# Usage: quiz_smoke.sh QUIZ QUIZ_SCREEN_CHECK OUTPUT_FOLDER
# Exits 77 (skipped) only when Xvfb cannot start.
set -euo pipefail
quiz=$(realpath "$1")
check=$(realpath "$2")
out=$3
mkdir -p "$out"
source "$(dirname "$0")/xvfb_session.sh"

# Three questions of four options each, in Windows-1251; answers 2, 3, 1.
printf '3\r\n' >"$work/1.dat"
for q in 1 2 3; do
    answer=$(((q % 3) + 1))
    printf '\xc2\xee\xef\xf0\xee\xf1 %s\r\na%s\r\nb%s\r\nc%s\r\nd%s\r\notvet\r\n%s\r\n' \
        "$q" "$q" "$q" "$q" "$q" "$answer" >>"$work/1.dat"
done

start_program "$quiz" 185,140 758x529

# "Предметы" -> "Информатика" from the keyboard: Alt, Right twice, Return, Return.
xdotool key --delay 50 alt Right Right Return Return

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
    # The screen catches up with the events in its own time: check until it has.
    if [ "$option" = 2 ]; then
        wait_for 50 "$check" "$out/quiz-question.png" Label1=1 ||
            fail "the second question did not show with one right answer"
    fi
done
wait_for 50 "$check" "$out/quiz-results.png" Label1=2 Label3=1 Label6=3 ||
    "$check" "$out/quiz-results.png" Label1=2 Label3=1 Label6=3 ||
    fail "the results do not show 2 right, 1 wrong, grade 3"

# Tab to "выход" and press it: the program ends.
xdotool key --delay 30 Tab Return
wait_for_exit
echo "quiz smoke test passed; screenshots in $out"
