#!/usr/bin/env bash
# Smoke test of the quiz's classroom mode (a quiz.ini in its folder) under Xvfb,
# driven by X input events; with SMOKE_WM=openbox under that window manager.
# Each scenario starts the quiz afresh and checks its result file field by field.
# Usage: quiz_classroom.sh QUIZ QUIZ_SCREEN_CHECK X_CLOSE_WINDOW OUTPUT_FOLDER
# Exits 77 (skipped) only when Xvfb cannot start.
set -euo pipefail
quiz=$(realpath "$1")
check=$(realpath "$2")
close_window=$(realpath "$3")
out=$4
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_session.sh"
source "$here/classroom_helpers.sh"
export XDG_DATA_HOME="$work/data"

settings() {
    printf '[test]\n' >"$work/quiz.ini"
    printf '%s\n' "$@" >>"$work/quiz.ini"
    rm -rf "$work/results" "$work/data"
    mkdir "$work/results"
}

result() {
    python3 "$here/result_file.py" "$1" "$work/1.dat" "${@:2}" >/dev/null ||
        fail "the result file in $1 is not as the test left it"
}

start() {
    start_program "$quiz" 185,140 758x529
}

title_is() {
    [[ "$(xdotool getwindowname "$window")" =~ $1 ]]
}

# Ends the program by closing its window and waits for it.
close_program() {
    "$close_window" "$window" || fail "cannot close the window"
    wait_for_exit
}

write_questions 5

# --- The name, shuffled questions and options, and the review of mistakes.
settings ask_name=true shuffle_questions=true shuffle_options=true review=true results=results
start
choose_informatics
wait_for_error_box 'Ученик'
# OK with the class empty says so and puts the focus in the class's box;
# blanks around the name are trimmed.
xdotool type --delay 20 '  Ivanov Ivan '
xdotool key Return
xdotool type --delay 20 '7A'
xdotool key Return
wait_for 50 title_is '^Form1 - Ivanov Ivan$' || fail "the title does not name the student"
expect_keyboard "$window"
for _ in 1 2 3 4 5; do answer 1; done
wait_for 50 has_result "$work/results" || fail "no result file"
result "$work/results" student='Ivanov Ivan' class=7A subject='Информатика' end=finished \
    '--chosen-place' 1 'settings={"ask_name":"true","shuffle_questions":"true","shuffle_options":"true","review":"true","results":"results"}'
wait_for_error_box 'Работа над ошибками'
check_screen "$out/classroom-results.png" >/dev/null
close_error_box
close_program

# --- Three drawn from five, in the file's order.
settings draw=3 results=results
start
choose_informatics
for _ in 1 2 3; do xdotool key Return; done
wait_for 50 has_result "$work/results" || fail "no result file after the draw"
result "$work/results" end=finished right=0 wrong=3 grade='"2"' '--chosen-place' none
python3 -c 'import json, sys, glob
numbers = [q["number"] for q in json.load(open(glob.glob(sys.argv[1] + "/*.json")[0]))["questions"]]
sys.exit(len(numbers) != 3 or numbers != sorted(numbers))' "$work/results" ||
    fail "the draw did not ask three questions in the file's order"
wait_for 50 check_screen "$out/classroom-draw.png" Label1=0 Label3=3 Label6=2 ||
    fail "the draw's results do not show 0 right, 3 wrong, grade 2"
close_program

# --- The time runs out (twelve seconds): a line in the window at half the
# time, no box, so a click after it selects an option; at the end that option
# is handed in as the answer, every other question counted wrong.
settings time_limit=0.2 results=results review=true
start
choose_informatics
wait_for 50 title_is '^Form1 - 0:(0[0-9]|1[0-2])$' || fail "the title shows no time left"
wait_for 150 title_is '^Form1 - 0:0[1-5]$' || fail "the time does not run down"
click_in_window 50 $((20 + 8 + 15 + 111 + 55))
if xdotool search --onlyvisible --name '^quiz$' >/dev/null; then
    fail "a box shows while the time runs out"
fi
wait_for 100 has_result "$work/results" || fail "no result file after the time-out"
result "$work/results" end=time right=1 wrong=4 grade='"2"'
python3 -c 'import json, sys, glob
chosen = [q["chosen"] for q in json.load(open(glob.glob(sys.argv[1] + "/*.json")[0]))["questions"]]
sys.exit(chosen != [2, None, None, None, None])' "$work/results" ||
    fail "the option selected when the time ran out was not handed in"
wait_for_error_box 'Работа над ошибками'
close_error_box
wait_for 50 title_is '^Form1$' || fail "the title still shows a time"
close_program

# --- The window closed in the middle of a test: first it asks, and
# «Продолжить тест», the default, keeps the test; «Завершить» ends it.
settings results=results
start
choose_informatics
answer 2
answer 1
"$close_window" "$window" || fail "cannot close the window"
wait_for_error_box quiz
close_error_box
expect_running
"$close_window" "$window" || fail "cannot close the window"
wait_for_error_box quiz
xdotool key Tab Return
wait_for_exit
result "$work/results" end=closed right=1 wrong=1 grade=''

# --- A results folder that cannot be written, at the start and at the end.
settings results=missing
start
choose_informatics
wait_for_error_box quiz
close_error_box
[ -z "$(ls "$work/results")" ] || fail "a result was written for a test that did not start"
settings results=share
mkdir "$work/share"
choose_informatics
rmdir "$work/share" # the network share is gone
for _ in 1 2 3 4 5; do xdotool key Return; done
wait_for_error_box quiz
result "$work/data/quiz/results" end=finished right=0 wrong=5
mkdir "$work/share"
first=$box
xdotool key Return # "Повторить": copied to the results folder again
wait_for 50 bash -c "! xwininfo -id $first | grep -q IsViewable" || fail "the box did not close"
wait_for_error_box quiz
close_error_box
result "$work/share" end=finished right=0 wrong=5
cmp -s "$work/share/"*.json "$work/data/quiz/results/"*.json || fail "the copy differs"
close_program

# --- A setting that cannot be read: the test does not start.
settings results=results draw=many
start
choose_informatics
wait_for_error_box quiz
close_error_box
close_program
# --- Pictures, in a folder without quiz.ini: question 1's shows in the
# photograph's place, not enlarged, and opens at full size on a click;
# question 2's cannot be read: a warning, and the photograph.
rm "$work/quiz.ini"
python3 "$here/png_tool.py" solid "$work/1-1.png" 60 40 255 0 0
echo 'no picture' >"$work/1-2.jpg"
# The colour on the screen at ($1, $2) of the window, as "R G B".
colour_at() {
    local frame client
    frame=$(geometry_of "$(frame_of "$window")")
    client=$(geometry_of "$window")
    frame=${frame%% *}
    client=${client%% *}
    check_screen "$out/classroom-picture.png" >/dev/null
    python3 "$here/png_tool.py" pixel "$out/classroom-picture.png" \
        $((${client%,*} - ${frame%,*} + $1)) $((${client#*,} - ${frame#*,} + $2))
}
# Image1's centre, and a point inside its box but outside a 60 x 40 picture
# centred in it, below a menu bar of about 20 pixels.
centre_is_red() { [ "$(colour_at 572 304)" = "255 0 0" ]; }
start
choose_informatics
wait_for 50 centre_is_red || fail "question 1's picture is not in the photograph's place"
[ "$(colour_at 446 212)" != "255 0 0" ] || fail "the picture was enlarged"
click_in_window 572 304
wait_for_error_box '1-1.png'
close_error_box
# The click gave the picture the focus: Enter opens it too.
xdotool key Return
wait_for_error_box '1-1.png'
close_error_box
answer 1
wait_for_error_box quiz
close_error_box
! centre_is_red || fail "question 2 shows question 1's picture"
close_program
echo "quiz classroom smoke test passed; screenshots in $out"
