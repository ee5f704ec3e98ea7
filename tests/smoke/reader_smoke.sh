#!/usr/bin/env bash
# The quiz and the adder as a screen reader reads them: under Xvfb and openbox,
# with a session bus of their own and the accessibility bus on it, driven by
# the keyboard alone. reader_check.py reads the focus, its role, name and
# parent and the results' labels after each key. Also: the quiz's error box is
# transient for its window, and both windows carry an icon.
# Usage: reader_smoke.sh QUIZ ADDER
# Exits 77 (skipped) only when Xvfb cannot start.
set -euo pipefail
source "$(dirname "$0")/bus_session.sh"
quiz=$(realpath "$1")
adder=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
export SMOKE_WM=openbox
source "$here/xvfb_session.sh"

# What a screen reader does when it starts: the programs' accessibility wakes up.
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled "<true>" \
    >/dev/null || fail "the accessibility bus did not start"

read_as_reader() {
    /usr/bin/python3 "$here/reader_check.py" "$@" || fail "reading $1 as a screen reader"
}

# The icon comes once the window has painted.
has_icon() {
    # Read whole before it is searched: the icon's numbers fill many pipe
    # writes, and grep -q, leaving at the first line, would end xprop by SIGPIPE.
    grep -q '^_NET_WM_ICON(CARDINAL) = ' <<<"$(xprop -id "$window" _NET_WM_ICON)"
}

start_program "$quiz" 185,140 758x529
wait_for 50 has_icon || fail "the quiz's window has no icon"
read_as_reader quiz quiz "$work"

# "Предметы" -> "русский язык": 02.dat is missing, so the error box comes up,
# transient for the window.
xdotool key --delay 50 alt Right Right Return Down Return
wait_for_error_box quiz
transient=$(xprop -id "$box" WM_TRANSIENT_FOR | awk '/window id/ {print $NF}')
if [ -z "$transient" ] || [ $((transient)) -ne $((window)) ]; then
    fail "the error box is transient for '$transient', not for the window $(printf '0x%x' "$window")"
fi
close_error_box
read_as_reader quiz quiz-exit
wait_for_exit

# The review of mistakes, with quiz.ini: its only entry is read, then the
# results; on the way, the pictures' descriptions.
# Question 2 has a picture with a description, question 3 one without.
printf '[test]\nreview = true\n' >"$work/quiz.ini"
python3 "$here/png_tool.py" solid "$work/1-2.png" 60 40 255 0 0
python3 "$here/png_tool.py" solid "$work/1-3.png" 60 40 0 0 255
printf 'Три круга:\n красный, зелёный и синий.\n' >"$work/1-2.txt"
start_program "$quiz" 185,140 758x529
read_as_reader quiz review
wait_for_exit
rm "$work/quiz.ini" "$work"/1-[23].*

# The name dialog: OK with a box empty says which, to the reader too.
start_program "$quiz" 185,140 758x529
read_as_reader quiz quiz-name "$work"
xdotool key alt+F4
wait_for_exit

# A test with a time limit: the time left and the time up are notices a reader
# speaks, not boxes.
start_program "$quiz" 185,140 758x529
read_as_reader quiz quiz-time "$work"
xdotool key alt+F4
wait_for_exit

start_program "$adder" 277,280 651x350
wait_for 50 has_icon || fail "the adder's window has no icon"
read_as_reader adder adder
xdotool key alt+F4
wait_for_exit
echo "reader smoke test passed"
