#!/usr/bin/env bash
# A whole lesson on a quiz-server under Xvfb: the server on a free port, three
# quiz windows driven by X input events and one scripted student. One window
# finishes, one runs out of time, one is killed and continues its attempt; the
# result files and the teacher's lesson list must agree with what was answered.
# Usage: quiz_server_lesson.sh QUIZ QUIZ_SERVER QUIZ_SCREEN_CHECK OUTPUT_FOLDER
# Exits 77 (skipped) only when Xvfb cannot start.
set -euo pipefail
quiz=$(realpath "$1")
server=$(realpath "$2")
check=$(realpath "$3")
out=$4
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_session.sh"
source "$here/classroom_helpers.sh"
export XDG_DATA_HOME="$work/data"

# The windows besides $app_pid, and the server, end with the test.
pids=()
server_pid=""
end_lesson() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    cleanup
}
trap end_lesson EXIT

# The test's folder on the server only: the students' folders hold nothing.
mkdir "$work/lesson" "$work/student"
write_questions 5 "$work/lesson/1.dat"
printf '[test]\nask_name = true\ntime_limit = 0.5\nresults = results\n' >"$work/lesson/quiz.ini"
"$server" "$work/lesson" --listen 127.0.0.1:0 --data "$work/server" --code 246810 \
    >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
wait_for 600 grep -q '^code: ' "$work/server.out" ||
    fail "quiz-server did not start: $(cat "$work/server.log")"
address=$(sed -n 's/^address: //p' "$work/server.out")

title_is() {
    [[ "$(xdotool getwindowname "$window")" =~ $1 ]]
}

# Student $1's window, raised and given the keyboard: $window and $app_pid.
declare -A windows window_pids
use() {
    window=${windows[$1]}
    app_pid=${window_pids[$1]}
    xdotool windowraise "$window"
    expect_keyboard "$window"
}

# Student $1 in a window of their own, in the empty folder: the quiz started,
# the subject chosen, the name, class and code typed.
start_student() {
    (cd "$work/student" && exec "$quiz" --server "$address") &
    app_pid=$!
    pids+=("$app_pid")
    await_window "$quiz" 185,140 758x529
    windows[$1]=$window
    window_pids[$1]=$app_pid
    choose_informatics
    wait_for_error_box 'Ученик'
    xdotool type --delay 20 "$1"
    xdotool key Tab
    xdotool type --delay 20 '7A'
    xdotool key Tab
    xdotool type --delay 20 '246810'
    xdotool key Return
}

# Student $1 begins a test.
join() {
    start_student "$1"
    wait_for 100 title_is "^Form1 - $1 - 0:[0-9]{2}\$" || fail "no test for $1"
}

# Answers with option $1 of four once the question "Вопрос $2" shows.
answer_question() {
    wait_for 100 question_is "$2" || fail "question $2 does not show in $(xdotool getwindowname "$window")"
    answer "$1"
}
question_is() {
    check_screen "$out/server-lesson.png" RadioGroup1="Вопрос $1"
}

# The right options are 2, 3, 4, 1, 2.
join Ivanov
answer_question 2 1
answer_question 3 2
join Petrov
answer_question 1 1
join Sidorov
answer_question 2 1
answer_question 3 2
wait_for 100 question_is 3 || fail "Sidorov's second answer was not taken"
kill -9 "$app_pid"
wait "$app_pid" 2>/dev/null || true
python3 "$here/server_lesson.py" student "$address" 246810 Smirnova 1 1 1 1 1

# Ivanov finishes: 4 right of 5, grade 4.
use Ivanov
answer_question 4 3
answer_question 1 4
answer_question 1 5
wait_for 100 check_screen "$out/server-lesson-finished.png" Label1=4 Label3=1 Label6=4 ||
    fail "Ivanov's results do not show 4 right, 1 wrong, grade 4"

# Sidorov starts again on the same computer, continues at question 3 with
# the server's clock still running, and finishes with every answer right.
start_student Sidorov
wait_for_error_box quiz
xdotool key Return # «Продолжить», the default
answer_question 4 3
answer_question 1 4
answer_question 2 5
wait_for 100 check_screen "$out/server-lesson-continued.png" Label1=5 Label3=0 Label6=5 ||
    fail "Sidorov's results do not show 5 right, grade 5"

# Petrov's time runs out (half a minute from his start, by the server's clock).
use Petrov
wait_for 600 check_screen "$out/server-lesson-time.png" Label1=0 Label3=5 Label6=2 ||
    fail "Petrov's time did not run out with 0 right, grade 2"

wait_for 100 bash -c "[ \$(ls '$work/lesson/results' | wc -l) -eq 4 ]" ||
    fail "not four result files: $(ls "$work/lesson/results")"
python3 "$here/server_lesson.py" check "$address" "$work/server/teacher.key" \
    "$work/lesson/results" Ivanov=finished,4,1,4 Petrov=time,0,5,2 Sidorov=finished,5,0,5 \
    Smirnova=finished,1,4,2 || fail "the results and the lesson list disagree with the answers"
echo "quiz server lesson smoke test passed; screenshots in $out"
