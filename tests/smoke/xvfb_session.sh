# Sourced by the smoke tests: a display of our own under Xvfb, and helpers.
# Afterwards DISPLAY names the display, QT_QPA_PLATFORM is xcb, and $work is a
# temporary folder. At exit the program in $app_pid and Xvfb are ended and $work
# removed. Exits 77 (skipped) only when Xvfb cannot start.
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# SMOKE_WRAPPER runs the program under a tool (valgrind); SMOKE_SLOWDOWN
# stretches every wait by that factor for it.
slowdown=${SMOKE_SLOWDOWN:-1}

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
    local tries=$(($1 * slowdown)) i
    shift
    for ((i = 0; i < tries; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# Starts the program $1 in $work and waits for its window "Form1", which must
# stand at $2 (as "277,280") with the size $3 (as "651x350"); sets $app_pid and
# $window and gives the window the keyboard.
start_program() {
    # shellcheck disable=SC2086 # the wrapper is a command with its options
    (cd "$work" && exec ${SMOKE_WRAPPER:-} "$1") &
    app_pid=$!
    wait_for 100 xdotool search --name '^Form1$' || fail "the window of $1 did not appear"
    window=$(xdotool search --name '^Form1$' | head -n1)
    local geometry
    geometry=$(xdotool getwindowgeometry "$window")
    echo "$geometry"
    grep -q "Position: $2 " <<<"$geometry" || fail "window not at $2"
    grep -q "Geometry: $3\$" <<<"$geometry" || fail "window not $3"
    wait_for 50 xdotool windowfocus --sync "$window" || fail "the window takes no keyboard focus"
}

# Waits up to five seconds for the program in $app_pid to end with status 0.
wait_for_exit() {
    wait_for 50 bash -c "! kill -0 $app_pid" || fail "the program did not end"
    wait "$app_pid" || fail "the program ended with an error"
    app_pid=""
}

# Xvfb picks a free display number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! wait_for 100 test -s "$work/display"; then
    echo "Xvfb did not start; skipping" >&2
    exit 77
fi
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
