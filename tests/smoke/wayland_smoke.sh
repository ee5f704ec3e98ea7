#!/usr/bin/env bash
# Both programs on a Wayland desktop.
# 1. On a headless weston with no X display, and no QT_QPA_PLATFORM, each starts
#    on the native Wayland platform: its window comes up titled Form1 with its
#    desktop id and its designed outer size, the program keeps running, and it
#    writes nothing on standard error.
# 2. With an X display set as well (Xvfb under openbox) each uses X: its window
#    shows there, framed at its designed place, and a keyboard exit command ends
#    it with status 0, again with nothing on standard error; unless
#    QT_QPA_PLATFORM says wayland.
# 3. The keyboard on native Wayland: a weston whose seat is an RDP client
#    (xfreerdp on the X display; the quiz itself sees no X display). The quiz
#    gets the keyboard, a subject whose file is missing brings up the error box
#    as a child of its window, Return closes it, the keyboard comes back to the
#    window, and Tab to «выход» and Return end the quiz with status 0.
# Usage: wayland_smoke.sh QUIZ ADDER
# Exits 77 (skipped) only when Xvfb cannot start.
set -euo pipefail
quiz=$(realpath "$1")
adder=$(realpath "$2")
export SMOKE_WM=openbox
source "$(dirname "$0")/xvfb_session.sh"
unset QT_QPA_PLATFORM

for tool in weston weston-debug weston-info xfreerdp openssl; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (see setup.sh)"
done
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
desktop_pids=()
end_desktops() {
    local pid
    for pid in "${desktop_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    cleanup
}
trap end_desktops EXIT

# Starts a weston on the socket $1 with the backend options after it; its log
# is $work/$1.log, and $work/$1.protocol streams every client's requests and
# events.
start_weston() {
    local socket=$1
    shift
    weston --socket="$socket" --idle-time=0 --debug "$@" >"$work/$socket.log" 2>&1 &
    desktop_pids+=($!)
    wait_for 100 test -S "$XDG_RUNTIME_DIR/$socket" ||
        fail "weston did not start: $(cat "$work/$socket.log")"
    WAYLAND_DISPLAY=$socket weston-debug proto >"$work/$socket.protocol" 2>&1 &
    desktop_pids+=($!)
    # The stream has begun once a client's requests show in it.
    wait_for 100 streaming "$socket" ||
        fail "weston-debug streams no protocol: $(cat "$work/$socket.protocol")"
}
streaming() {
    WAYLAND_DISPLAY=$1 weston-info >/dev/null 2>&1
    grep -q ' rq ' "$work/$1.protocol"
}

# In weston $1's stream: the last client to give a window the desktop id $2.
client_of() {
    awk -v id="set_app_id(\"$2\")" 'index($0, id) {client = $4} END {print client}' \
        "$work/$1.protocol"
}

# In weston $1's stream, client $2 has made a request or had an event matching $3.
client_did() {
    grep -F "client $2 " "$work/$1.protocol" | grep -qF -- "$3"
}

# A window of the desktop id $2 on weston $1, titled Form1, whose window
# geometry is the size $3 (as "758, 529") and which has committed a buffer.
wayland_window_shown() {
    local client
    client=$(client_of "$1" "$2")
    [ -n "$client" ] && client_did "$1" "$client" 'set_title("Form1")' &&
        client_did "$1" "$client" "set_window_geometry(0, 0, $3)" &&
        client_did "$1" "$client" '.commit()'
}

# How many windows have been given a desktop id on weston $1 so far.
wayland_windows() {
    grep -c 'set_app_id(' "$work/$1.protocol" || true
}

expect_no_messages() {
    [ ! -s "$work/stderr" ] || fail "$1 wrote on standard error: $(cat "$work/stderr")"
}

# 1. Native Wayland: no X display.
start_weston headless --backend=headless-backend.so --use-pixman
for program in "$quiz" "$adder"; do
    name=$(basename "$program")
    id=org.quizandadder.Quiz size="758, 529"
    [ "$name" = adder ] && id=org.quizandadder.Adder size="651, 350"
    (cd "$work" && exec env -u DISPLAY WAYLAND_DISPLAY=headless "$program" 2>"$work/stderr") &
    app_pid=$!
    wait_for 100 wayland_window_shown headless "$id" "$size" ||
        fail "$name showed no window of $size on weston"
    expect_running
    kill "$app_pid"
    wait "$app_pid" || true
    app_pid=""
    expect_no_messages "$name on Wayland"
done

# 2. Both displays set: X, with the window manager's frame at the designed place.
export WAYLAND_DISPLAY=headless
windows_before=$(wayland_windows headless)
(cd "$work" && exec "$quiz" 2>"$work/stderr") &
app_pid=$!
await_window quiz 185,140 758x529
# The main button has the focus: Tab to «выход», and Return presses it.
xdotool key --delay 50 Tab Return
wait_for_exit
expect_no_messages "the quiz on X"

(cd "$work" && exec "$adder" 2>"$work/stderr") &
app_pid=$!
await_window adder 277,280 651x350
xdotool key alt+F4
wait_for_exit
expect_no_messages "the adder on X"
[ "$(wayland_windows headless)" = "$windows_before" ] ||
    fail "with an X display set a program still opened a window on Wayland"

# A user's QT_QPA_PLATFORM wins: Wayland, although an X display is set.
more_wayland_windows() {
    [ "$(wayland_windows headless)" -gt "$windows_before" ]
}
(cd "$work" && exec env QT_QPA_PLATFORM=wayland "$quiz" 2>"$work/stderr") &
app_pid=$!
wait_for 100 more_wayland_windows ||
    fail "with QT_QPA_PLATFORM=wayland the quiz opened no window on Wayland"
expect_running
kill "$app_pid"
wait "$app_pid" || true
app_pid=""

# 3. The keyboard on native Wayland, through an RDP client on the X display.
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost \
    -keyout "$work/rdp-key.pem" -out "$work/rdp-cert.pem" 2>/dev/null
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
start_weston rdp --backend=rdp-backend.so --address=127.0.0.1 --port="$port" \
    --rdp-tls-cert="$work/rdp-cert.pem" --rdp-tls-key="$work/rdp-key.pem" --width=1024 --height=768
xfreerdp /v:127.0.0.1:"$port" /sec:tls /cert:ignore /u:student /p:none /size:1024x768 \
    >"$work/xfreerdp.log" 2>&1 &
desktop_pids+=($!)
wait_for 100 grep -q 'xf_peer_activate' "$work/rdp.log" ||
    fail "the RDP client did not connect: $(tail -n 5 "$work/xfreerdp.log")"
wait_for 50 xdotool search --class xfreerdp || fail "the RDP client shows no window"
rdp_window=$(xdotool search --class xfreerdp | head -n1)
wait_for 50 xdotool windowfocus --sync "$rdp_window" || fail "the RDP client takes no keyboard"

# Qt unloads its Wayland plugin before a sanitizer build's leak checker runs at
# exit: what the plugin and libwayland keep for the life of the process shows as
# leaks of an unknown module, which no suppression can name. Leaks are checked
# on X, by the other smoke tests.
no_leak_check="ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
(cd "$work" && exec env -u DISPLAY WAYLAND_DISPLAY=rdp "$no_leak_check" "$quiz" 2>"$work/stderr") &
app_pid=$!
wait_for 100 wayland_window_shown rdp org.quizandadder.Quiz "758, 529" ||
    fail "the quiz showed no window on the RDP weston"
quiz_client=$(client_of rdp org.quizandadder.Quiz)
quiz_protocol() {
    grep -F "client $quiz_client " "$work/rdp.protocol"
}
# The surface that has the quiz's keyboard, as "wl_surface@16"; none before any.
keyboard_surface() {
    quiz_protocol | grep 'wl_keyboard@[0-9]*\.enter(' | tail -n1 |
        sed -nE 's/.*enter\([0-9]+, (wl_surface@[0-9]+).*/\1/p'
}
has_keyboard() {
    [ -n "$(keyboard_surface)" ]
}
keyboard_on() {
    [ "$(keyboard_surface)" = "$1" ]
}
keyboard_off() {
    has_keyboard && ! keyboard_on "$1"
}
wait_for 50 has_keyboard || fail "the quiz did not get the keyboard"
window_surface=$(keyboard_surface)
toplevel=$(quiz_protocol | sed -nE 's/.* rq (xdg_toplevel@[0-9]+)\.set_app_id\(.*/\1/p' | head -n1)

# "Предметы" -> "русский язык": 02.dat is missing; the error box comes up as a
# child of the window, with the keyboard. Return closes it, and the keyboard
# comes back to the window.
xdotool key --delay 100 alt Right Right Return Down Return
wait_for 50 client_did rdp "$quiz_client" "set_parent($toplevel)" ||
    fail "no error box as a child of the quiz's window $toplevel on Wayland"
wait_for 50 keyboard_off "$window_surface" || fail "the error box did not get the keyboard"
xdotool key Return
wait_for 50 keyboard_on "$window_surface" ||
    fail "the keyboard did not come back to the window after the error box"
# The main button has the focus: Tab to «выход», and Return presses it.
xdotool key --delay 100 Tab Return
wait_for_exit
expect_no_messages "the quiz on Wayland"
echo "wayland smoke test passed"
