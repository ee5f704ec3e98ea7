#!/usr/bin/env bash
# The quiz started with a folder, with a question file, with a folder that does
# not exist and with two arguments, under Xvfb.
# Usage: quiz_folder.sh QUIZ QUIZ_SCREEN_CHECK OUTPUT_FOLDER
# Exits 77 (skipped) only when Xvfb cannot start.
set -euo pipefail
quiz=$(realpath "$1")
check=$(realpath "$2")
out=$3
mkdir -p "$out"
source "$(dirname "$0")/xvfb_session.sh"

# A folder of its own with one question; the quiz starts elsewhere.
mkdir "$work/lessons" "$work/elsewhere"
printf '1\r\nFolder question\r\nyes\r\nno\r\notvet\r\n1\r\n' >"$work/lessons/1.dat"

# Runs the quiz with the arguments given, from $work/elsewhere, in the background;
# its standard error goes to $work/stderr.
run_quiz() {
    (cd "$work/elsewhere" && exec "$quiz" "$@" 2>"$work/stderr") &
    app_pid=$!
}

# The quiz started with $1 shows its window; "Информатика" from the menu shows
# the folder's question (screenshot $2); "Выход" ends the program.
shows_folder_question() {
    run_quiz "$1"
    await_window "quiz $1" 185,140 758x529
    xdotool key --delay 50 alt Right Right Return Return
    wait_for 50 check_screen "$out/$2" RadioGroup1='Folder question' ||
        fail "quiz $1 does not show the question of the folder"
    xdotool key --delay 50 alt Right Return
    wait_for_exit
}

shows_folder_question "$work/lessons" quiz-folder.png
shows_folder_question "$work/lessons/1.dat" quiz-file.png
shows_folder_question ../lessons/ quiz-relative-folder.png

# A folder that does not exist: the error box, before any window; then status 2
# and the same message on standard error.
run_quiz "$work/missing"
wait_for_error_box quiz
xdotool search --name '^Form1$' >/dev/null && fail "the window showed despite the error"
xdotool key Return
wait_for 50 bash -c "! kill -0 $app_pid" || fail "the quiz did not end after the error box"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" = 2 ] || fail "status $status after a missing folder, not 2"
grep -qx "quiz: Cannot open \"$work/missing\": No such file or directory" "$work/stderr" ||
    fail "standard error does not name the folder and the reason: $(cat "$work/stderr")"

# Two arguments: the usage line and status 2, with no window and no box.
status=0
(cd "$work/elsewhere" && "$quiz" a b 2>"$work/stderr") || status=$?
[ "$status" = 2 ] || fail "status $status for two arguments, not 2"
grep -qx 'usage: quiz \[--server HOST:PORT#FINGERPRINT\] \[FOLDER | FILE\]' "$work/stderr" ||
    fail "no usage line for two arguments"

# A server's address without its fingerprint: the error box, no window, status 2.
(cd "$work/elsewhere" && exec "$quiz" --server 127.0.0.1:8443 2>"$work/stderr") &
app_pid=$!
wait_for_error_box quiz
xdotool search --name '^Form1$' >/dev/null && fail "the window showed despite a bad address"
xdotool key Return
wait_for 50 bash -c "! kill -0 $app_pid" || fail "the quiz did not end after the error box"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" = 2 ] || fail "status $status after a bad server address, not 2"
grep -qx "quiz: 127.0.0.1:8443: not a server's address, HOST:PORT#FINGERPRINT" "$work/stderr" ||
    fail "standard error does not name the bad address: $(cat "$work/stderr")"
echo "quiz folder test passed; screenshots in $out"
