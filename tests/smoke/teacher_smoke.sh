#!/usr/bin/env bash
# quiz-teacher as a screen reader reads it, under Xvfb and openbox, driven by
# the keyboard alone: a test folder opened, the first question's right option
# changed by keyboard and saved, and on «Урок» the lesson started and a result
# file coming in shown as a row (teacher_check.py). Then quiz-file check and
# the quiz itself (quiz-replay, its flow) must agree with what the window
# showed: the file checks clean as the window found nothing, and the option the
# window showed as right grades right.
# Usage: teacher_smoke.sh QUIZ_TEACHER QUIZ_FILE QUIZ_REPLAY SAMPLES
# Exits 77 (skipped) only when Xvfb cannot start.
set -euo pipefail
source "$(dirname "$0")/bus_session.sh"
teacher=$(realpath "$1")
quiz_file=$(realpath "$2")
replay=$(realpath "$3")
samples=$(realpath "$4")
here=$(dirname "$(realpath "$0")")
export SMOKE_WM=openbox
source "$here/xvfb_session.sh"

gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled "<true>" \
    >/dev/null || fail "the accessibility bus did not start"

folder=$work/test
mkdir "$folder"
cp "$samples/1.dat" "$samples/02.dat" "$folder/"
mkdir "$folder/results"
printf '[test]\nresults = results\n' >"$folder/quiz.ini"
title="Тесты — test"
(cd "$work" && LC_ALL=ru_RU.UTF-8 XDG_CONFIG_HOME="$work/config" exec ${SMOKE_WRAPPER:-} \
    "$teacher" "$folder") &
app_pid=$!
# xdotool matches names in Latin-1 alone: the window is found by its class.
wait_for 100 xdotool search --onlyvisible --class '^quiz-teacher$' || fail "the window did not appear"
window=$(xdotool search --onlyvisible --class '^quiz-teacher$' | head -n1)
expect_keyboard "$window"

read -r right findings < <(/usr/bin/python3 "$here/teacher_check.py" "$title" "$folder/results") ||
    fail "reading quiz-teacher as a screen reader"
[ -n "${right:-}" ] || fail "reading quiz-teacher as a screen reader"

# quiz-file check finds nothing in the file, as the window found nothing.
[ "$findings" = 0 ] || fail "the window shows $findings findings for question 1"
out=$("$quiz_file" check "$folder/1.dat" 2>/dev/null) || fail "quiz-file check: $out"
[ -z "$out" ] || fail "quiz-file check finds: $out"
# The quiz grades the option the window showed as right, and the one before it wrong.
state=$(cd "$folder" && printf 'N4\nselect %d\npress\n' $((right - 1)) | "$replay" | tail -n1)
grep -q '"right": "1"' <<<"$state" || fail "the quiz does not grade option $right right: $state"
other=$((right > 1 ? right - 2 : right))
state=$(cd "$folder" && printf 'N4\nselect %d\npress\n' "$other" | "$replay" | tail -n1)
grep -q '"right": "0"' <<<"$state" || fail "the quiz grades option $((other + 1)) right too: $state"
# Only the answer line of question 1 changed.
changed=$(diff <(tr -d '\r' <"$samples/1.dat") <(tr -d '\r' <"$folder/1.dat") | grep -c '^>' || true)
[ "$changed" = 1 ] || fail "$changed lines changed, not the answer line alone"

xdotool key ctrl+q
wait_for_exit
echo "teacher smoke test passed"
