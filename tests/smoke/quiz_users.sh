#!/usr/bin/env bash
# The classroom mode as a school runs it: a teacher and two students, each a
# Unix user of their own, made for the test and removed after it; the quiz
# (under Xvfb) and quiz-file run as those users, never as root.
# - a drop folder that students may write into but not read (1733): the check
#   passes and the result is written once, also with a link planted by a
#   classmate under the check's old name; quiz-file export into it succeeds;
# - SIGTERM, SIGHUP, SIGINT and the display's connection closed (as xkill
#   does): the attempt so far is written as "closed"; SIGKILL: the next start
#   delivers it as "killed";
# - the guide's commands for the test's folder and the drop folder, run as the
#   teacher types them: students read the test's folder but cannot change it;
#   the teacher reads both students' results, no student reads or lists the
#   other's; the guide's report command, as the teacher types it, writes the
#   report of both attempts and says so.
# The programs and files the users need are copied to a folder that they can
# reach: the build tree may be one that only its owner can read.
# Usage: quiz_users.sh QUIZ QUIZ_FILE X_CLOSE_WINDOW GUIDE
# Exits 77 (skipped) when not run as root, which alone can make users, or
# when Xvfb cannot start.
set -euo pipefail
if [ "$(id -u)" != 0 ]; then
    echo "only root can make the test's users; skipping" >&2
    exit 77
fi
for tool in useradd userdel setpriv sudo; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (see setup.sh)" >&2; exit 1; }
done
here=$(cd "$(dirname "$0")" && pwd)
guide=$(realpath "$4")
source "$here/xvfb_session.sh"
source "$here/classroom_helpers.sh"

shared=$(mktemp -d /tmp/quiz-users.XXXXXX)
chmod 755 "$shared"
mkdir "$shared/bin" "$shared/test" "$shared/home"
cp "$1" "$2" "$3" "$shared/bin/"
quiz=$shared/bin/$(basename "$1")
quiz_file=$shared/bin/$(basename "$2")
close_window=$shared/bin/$(basename "$3")
chmod -R a+rX "$shared/bin"
# A sanitizer build's leak checker reads its suppressions as the user.
lsan=""
if [ -n "${LSAN_OPTIONS:-}" ]; then
    cp "$here/lsan-suppressions.txt" "$shared/bin/"
    lsan="suppressions=$shared/bin/lsan-suppressions.txt"
fi
write_questions 5 "$shared/test/1.dat"
chmod 755 "$shared/test"

tag=$$
teacher=qzt$tag
student_a=qza$tag
student_b=qzb$tag
made_srv=""
remove_users() {
    for user in "$teacher" "$student_a" "$student_b"; do
        userdel -r "$user" 2>/dev/null || true
    done
    rm -f "/etc/sudoers.d/$teacher"
    [ -z "$made_srv" ] || rm -rf /srv/quiz
    rm -rf "$shared"
}
end_test() {
    if [ -n "$app_pid" ]; then
        kill -KILL "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
        app_pid=""
    fi
    remove_users
    cleanup
}
trap end_test EXIT
for user in "$teacher" "$student_a" "$student_b"; do
    ! id "$user" >/dev/null 2>&1 || fail "the user $user exists already"
    useradd -m -d "$shared/home/$user" -U -s /bin/bash "$user" || fail "useradd $user"
    # What a login session gives the user: a private folder for runtime files.
    install -d -m 700 -o "$user" -g "$user" "$shared/home/$user/runtime"
done

home_of() { getent passwd "$1" | cut -d: -f6; }

# Runs $2... as the user $1 with umask 077 in the test folder, as a login
# session would: a clean environment of that user's own.
as_user() {
    local user=$1
    shift
    setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups -- \
        env -i HOME="$(home_of "$user")" USER="$user" LOGNAME="$user" PATH=/usr/bin:/bin \
        XDG_RUNTIME_DIR="$(home_of "$user")/runtime" \
        LANG=C.UTF-8 DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb LSAN_OPTIONS="$lsan" \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" \
        sh -c 'umask 077 && cd "$0" && exec "$@"' "$shared/test" "$@"
}

# Starts the quiz as the user $1 and waits for its window.
start_as() {
    (exec setpriv --reuid="$1" --regid="$(id -g "$1")" --init-groups -- \
        env -i HOME="$(home_of "$1")" USER="$1" LOGNAME="$1" PATH=/usr/bin:/bin \
        XDG_RUNTIME_DIR="$(home_of "$1")/runtime" \
        LANG=C.UTF-8 DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb LSAN_OPTIONS="$lsan" \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" \
        sh -c 'umask 077 && cd "$0" && exec "$1"' "$shared/test" "$quiz") &
    app_pid=$!
    await_window "$quiz" 185,140 758x529
}

# Waits for the program to end and checks its exit status: $1.
ended_with() {
    wait_for 50 bash -c "! kill -0 $app_pid" || fail "the program did not end"
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" = "$1" ] || fail "the program ended with status $status, not $1"
}

close_program() {
    "$close_window" "$window" || fail "cannot close the window"
    ended_with 0
}

# A drop folder of the teacher's, mode 1733, named $1, which quiz.ini names
# with the settings after it.
drop_folder() {
    drop=$shared/$1
    mkdir "$drop"
    chown "$teacher:" "$drop"
    chmod 1733 "$drop"
    printf '[test]\nresults = %s\n' "$drop" >"$shared/test/quiz.ini"
    printf '%s\n' "${@:2}" >>"$shared/test/quiz.ini"
    chmod 644 "$shared/test/quiz.ini"
}

# The test has started: the title shows the time left.
test_started() {
    [[ "$(xdotool getwindowname "$window")" =~ ^Form1\ -\ [0-9]+:[0-9]+$ ]]
}

# The one result in $drop, of the user $1, has the fields given after it.
result_of() {
    USER=$1 python3 "$here/result_file.py" "$drop" "$shared/test/1.dat" "${@:2}" >/dev/null ||
        fail "the result file in $drop is not as the test left it"
}

journal_is_empty() {
    [ -z "$(ls -A "$(home_of "$1")/.local/share/quiz/unsent" 2>/dev/null)" ]
}

# --- A drop folder, and a link that a classmate planted where the check once
# wrote: the test starts, and the result is written once, with no copy kept
# elsewhere and no box.
drop_folder drop time_limit=10
as_user "$student_a" ln -s /nonexistent/quiz-check "$drop/.quiz-check" || fail "student A cannot plant a link"
as_user "$student_a" ls "$drop" >/dev/null 2>&1 && fail "a student lists the drop folder"
start_as "$student_b"
choose_informatics
wait_for 50 test_started || fail "the test did not start in the drop folder"
for _ in 1 2 3 4 5; do answer 1; done
wait_for 50 journal_is_empty "$student_b" || fail "the attempt stays in the journal"
! xdotool search --onlyvisible --name '^quiz$' >/dev/null ||
    fail "a box came up at the end of the test"
[ ! -e "$(home_of "$student_b")/.local/share/quiz/results" ] ||
    fail "a copy of the result was kept in the student's own folder"
rm "$drop/.quiz-check"
result_of "$student_b" end=finished
file=$(ls "$drop")
[ "$(stat -c %a "$drop/$file")" = 640 ] || fail "the result's mode is $(stat -c %a "$drop/$file")"
close_program

# --- quiz-file export into the drop folder: the file is there, status 0.
as_user "$student_a" "$quiz_file" export 1.dat "$drop/aiken.txt" >/dev/null ||
    fail "quiz-file export into the drop folder failed"
[ -s "$drop/aiken.txt" ] || fail "quiz-file export wrote nothing"

# --- The signals of a logout, a shutdown, a terminal closed: the attempt so
# far is written as closed, and the program ends as the signal ends it.
for signal in TERM HUP INT; do
    drop_folder "drop-$signal"
    start_as "$student_a"
    choose_informatics
    answer 2
    answer 1
    kill -s "$signal" "$app_pid"
    ended_with $((128 + $(kill -l "$signal")))
    result_of "$student_a" end=closed right=1 wrong=1 grade=''
    journal_is_empty "$student_a" || fail "SIGTERM left the attempt in the journal"
done

# --- The display's connection closed, as xkill closes it.
drop_folder drop-xkill
start_as "$student_a"
choose_informatics
answer 2
xdotool windowkill "$window"
wait_for 50 bash -c "! kill -0 $app_pid" || fail "the program did not end with its display"
wait "$app_pid" || true
app_pid=""
result_of "$student_a" end=closed right=1 wrong=0 grade=''

# --- SIGKILL: nothing is written then; the next start delivers the attempt,
# as killed, with the answers given until then.
drop_folder drop-kill
start_as "$student_a"
choose_informatics
answer 2
answer 1
kill -KILL "$app_pid"
ended_with 137
[ -z "$(ls "$drop")" ] || fail "a result was written at SIGKILL"
! journal_is_empty "$student_a" || fail "no journal of the killed attempt"
start_as "$student_a"
wait_for 50 has_result "$drop" || fail "the next start did not deliver the killed attempt"
result_of "$student_a" end=killed right=1 wrong=1 grade=''
journal_is_empty "$student_a" || fail "the delivered attempt stays in the journal"
close_program

# --- The guide's drop folder, made by its commands as the teacher types them.
if [ -e /srv/quiz ]; then
    echo "/srv/quiz exists on this computer: the guide's commands are not run" >&2
    exit 0
fi
commands=$(awk '/<!-- .* тест выполняет дословно/ {found = 1; next}
    found && /^    / {print substr($0, 5); block = 1; next}
    found && block && !/^$/ {exit}' "$guide")
[ -n "$commands" ] || fail "no commands found in the guide"
echo "$teacher ALL=(root) NOPASSWD: ALL" >"/etc/sudoers.d/$teacher"
chmod 440 "/etc/sudoers.d/$teacher"
made_srv=yes
as_user "$teacher" bash -e -c "$commands" || fail "the guide's commands failed"
as_user "$teacher" touch /srv/quiz/test/1.dat || fail "the teacher cannot write into the test's folder"
as_user "$student_a" ls /srv/quiz/test >/dev/null || fail "a student cannot open the test's folder"
! as_user "$student_a" touch /srv/quiz/test/x 2>/dev/null || fail "a student writes into the test's folder"
drop=/srv/quiz/results
printf '[test]\nresults = %s\n' "$drop" >"$shared/test/quiz.ini"
for student in "$student_a" "$student_b"; do
    start_as "$student"
    choose_informatics
    for _ in 1 2 3 4 5; do answer 1; done
    wait_for 50 journal_is_empty "$student" || fail "the attempt of $student was not delivered"
    close_program
done
files=("$drop"/*.json)
[ "${#files[@]}" = 2 ] || fail "${#files[@]} results in the guide's folder, not 2"
for file in "${files[@]}"; do
    [ "$(stat -c '%a %G' "$file")" = "640 $(id -gn "$teacher")" ] ||
        fail "$file is $(stat -c '%a %G' "$file"), not 640 of the teacher's group"
    as_user "$teacher" cat "$file" >/dev/null 2>&1 || fail "the teacher cannot read $file"
    owner=$(stat -c %U "$file")
    other=$student_a
    [ "$owner" != "$student_a" ] || other=$student_b
    ! as_user "$other" cat "$file" >/dev/null 2>&1 || fail "$other reads $owner's result"
done
! as_user "$student_a" ls "$drop" >/dev/null 2>&1 || fail "a student lists the guide's folder"
report=$(grep -m1 '^    quiz-file results --csv ~/' "$guide" | sed 's/^    //')
[ -n "$report" ] || fail "no report command found in the guide"
as_user "$teacher" env PATH="$shared/bin:/usr/bin:/bin" bash -e -c "$report" 2>"$shared/err" ||
    fail "the guide's report command failed: $(cat "$shared/err")"
for file in "$(home_of "$teacher")"/отчёт.{csv,html}; do
    [ -s "$file" ] || fail "the guide's report command did not write $file"
    grep -qxF "$file: written: the report of 2 attempts" "$shared/err" ||
        fail "the report command did not name $file: $(cat "$shared/err")"
done
# A student's link in the folder, to a file of the teacher's: the teacher's
# report with --force never writes through it, nor replaces a student's file.
teacher_file=$(home_of "$teacher")/.bashrc
cp "$teacher_file" "$shared/bashrc"
as_user "$student_a" ln -s "$teacher_file" "$drop/report.csv" || fail "cannot plant a link"
as_user "$student_a" sh -c "echo planted >'$drop/report.html'" || fail "cannot plant a file"
for report in csv html; do
    status=0
    as_user "$teacher" "$quiz_file" results "$drop" --force "--$report=$drop/report.$report" \
        >/dev/null 2>"$shared/err" || status=$?
    [ "$status" = 2 ] || fail "--force wrote through a student's $report (status $status)"
    grep -q "another user" "$shared/err" || fail "the refusal says: $(cat "$shared/err")"
done
cmp -s "$teacher_file" "$shared/bashrc" || fail "the teacher's file was changed"
[ "$(cat "$drop/report.html")" = planted ] || fail "the student's file was replaced"
echo "quiz users smoke test passed"
