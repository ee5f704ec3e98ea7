#!/usr/bin/env bash
# Smoke test of the real quiz program under Xvfb, driven by X input events;
# with SMOKE_WM=openbox under that window manager (xvfb_session.sh).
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

# "Предметы" -> "русский язык" from the keyboard (Alt, Right twice, Return, Down,
# Return): its file 02.dat is missing, so an error box comes up.
xdotool key --delay 50 alt Right Right Return Down Return
wait_for_error_box quiz
close_error_box

# "Предметы" -> "Информатика": its first question. The main button has had the
# focus since the start, and has it again after the box and the menu: Return
# presses it, grading question 1 with no option selected, a wrong answer. Each
# step waits until the window shows what the one before did: a program slowed
# down (by valgrind, by a busy machine) may take input that comes too early as
# meant for what it showed before.
xdotool key --delay 50 alt Right Right Return Return
wait_for 50 check_screen "$out/quiz-question-1.png" RadioGroup1='Вопрос 1' ||
    fail "the first question did not show"
xdotool key Return
wait_for 50 check_screen "$out/quiz-question-2.png" RadioGroup1='Вопрос 2' ||
    fail "the second question did not show after the first was graded"

# Option i's centre: window x 50; window y 8 + top + 55 with tops 15, 126, 237,
# 348, below a menu bar of about 20 pixels (the buttons are 111 high).
click_option() {
    click_in_window 50 $((20 + 8 + 15 + 111 * ($1 - 1) + 55))
}
# Right twice: then Tab from the selected option reaches the main button.
for option in 3 1; do
    click_option "$option"
    xdotool key --delay 30 Tab Return
    # The screen catches up with the events in its own time: check until it has.
    if [ "$option" = 3 ]; then
        wait_for 50 check_screen "$out/quiz-question.png" Label1=1 RadioGroup1='Вопрос 3' ||
            fail "the third question did not show with one right answer"
    fi
done
wait_for 50 check_screen "$out/quiz-results.png" Label1=2 Label3=1 Label6=3 ||
    check_screen "$out/quiz-results.png" Label1=2 Label3=1 Label6=3 ||
    fail "the results do not show 2 right, 1 wrong, grade 3"

# Tab to "выход" and press it: the program ends.
xdotool key --delay 30 Tab Return
wait_for_exit

if [ -n "$window_manager" ]; then
    # Started again, the main button has the focus at once: Return presses it,
    # and a press before any subject fails with an error box. Then Alt+F4 ends
    # the program.
    start_program "$quiz" 185,140 758x529
    xdotool key Return
    wait_for_error_box quiz
    close_error_box
    xdotool key alt+F4
    wait_for_exit

    # And the close button on the title bar.
    start_program "$quiz" 185,140 758x529
    click_close_button
    wait_for_exit
fi
echo "quiz smoke test passed; screenshots in $out"
