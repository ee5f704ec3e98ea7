#!/usr/bin/env bash
# Both programs on a Wayland desktop. On a headless weston with no X display,
# and no QT_QPA_PLATFORM, each starts on the native Wayland platform: its
# window comes up titled Form1 with its desktop id and its designed outer size,
# the program keeps running, and it writes nothing on standard error. With an X
# display set as well (Xvfb under openbox) each uses X: its window shows there,
# framed at its designed place, and a keyboard exit command ends it with
# status 0, again with nothing on standard error; unless QT_QPA_PLATFORM says
# wayland.
# Usage: wayland_smoke.sh QUIZ ADDER
# Exits 77 (skipped) only when Xvfb cannot start.
set -euo pipefail
quiz=$(realpath "$1")
adder=$(realpath "$2")
export SMOKE_WM=openbox
source "$(dirname "$0")/xvfb_session.sh"
x_display=$DISPLAY
unset QT_QPA_PLATFORM

command -v weston >/dev/null || fail "weston is not installed (see setup.sh)"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# --debug lets weston-debug stream the protocol: the windows' requests are read there.
weston --backend=headless-backend.so --use-pixman --socket=wayland-smoke --idle-time=0 \
    --debug >"$work/weston.log" 2>&1 &
weston_pid=$!
protocol_pid=""
trap '[ -n "$protocol_pid" ] && kill "$protocol_pid" 2>/dev/null; kill "$weston_pid" 2>/dev/null; cleanup' EXIT
wait_for 100 test -S "$XDG_RUNTIME_DIR/wayland-smoke" || fail "weston did not start: $(cat "$work/weston.log")"
export WAYLAND_DISPLAY=wayland-smoke
weston-debug proto >"$work/protocol.log" 2>&1 &
protocol_pid=$!
# The stream has begun once a client's requests show in it.
wait_for 100 bash -c "weston-info >/dev/null 2>&1; grep -q ' rq ' '$work/protocol.log'" ||
    fail "weston-debug streams no protocol: $(cat "$work/protocol.log")"

# The protocol log holds a toplevel window of this desktop id, titled Form1,
# whose window geometry is the size $2 (as "758, 529") and which has a buffer.
wayland_window_shown() {
    local client
    client=$(awk -v id="set_app_id(\"$1\")" 'index($0, id) {print $4; exit}' "$work/protocol.log")
    [ -n "$client" ] &&
        grep -F "client $client " "$work/protocol.log" | grep -q 'set_title("Form1")' &&
        grep -F "client $client " "$work/protocol.log" | grep -qF "set_window_geometry(0, 0, $2)" &&
        grep -F "client $client " "$work/protocol.log" | grep -q 'wl_surface@[0-9]*\.commit'
}

# How many windows have been given a desktop id on weston so far.
wayland_windows() {
    grep -c 'set_app_id(' "$work/protocol.log" || true
}

expect_no_messages() {
    [ ! -s "$work/stderr" ] || fail "$1 wrote on standard error: $(cat "$work/stderr")"
}

# Native Wayland: no X display.
for program in "$quiz" "$adder"; do
    name=$(basename "$program")
    id=org.quizandadder.Quiz size="758, 529"
    [ "$name" = adder ] && id=org.quizandadder.Adder size="651, 350"
    (cd "$work" && exec env -u DISPLAY "$program" 2>"$work/stderr") &
    app_pid=$!
    wait_for 100 wayland_window_shown "$id" "$size" ||
        fail "$name showed no window of $size on weston: $(grep -c . "$work/protocol.log") lines logged"
    expect_running
    kill "$app_pid"
    wait "$app_pid" || true
    app_pid=""
    expect_no_messages "$name on Wayland"
done

# Both displays set: X, with the window manager's frame at the designed place.
export DISPLAY=$x_display
windows_before=$(wayland_windows)
(cd "$work" && exec "$quiz" 2>"$work/stderr") &
app_pid=$!
await_window quiz 185,140 758x529
# The main button has the focus: Tab to "выход", and Return presses it.
xdotool key --delay 50 Tab Return
wait_for_exit
expect_no_messages "the quiz on X"

(cd "$work" && exec "$adder" 2>"$work/stderr") &
app_pid=$!
await_window adder 277,280 651x350
xdotool key alt+F4
wait_for_exit
expect_no_messages "the adder on X"
[ "$(wayland_windows)" = "$windows_before" ] ||
    fail "with an X display set a program still opened a window on Wayland"

# A user's QT_QPA_PLATFORM wins: Wayland, although an X display is set.
(cd "$work" && exec env QT_QPA_PLATFORM=wayland "$quiz" 2>"$work/stderr") &
app_pid=$!
wait_for 100 bash -c "[ \$(grep -c 'set_app_id(' '$work/protocol.log') -gt $windows_before ]" ||
    fail "with QT_QPA_PLATFORM=wayland the quiz opened no window on Wayland"
expect_running
echo "wayland smoke test passed"
