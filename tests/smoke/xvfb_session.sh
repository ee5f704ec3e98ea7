# shellcheck shell=bash
# Sourced by the smoke tests: a display of our own under Xvfb, and helpers.
# Afterwards DISPLAY names the display, QT_QPA_PLATFORM is xcb, and $work is a
# temporary folder. At exit the program in $app_pid, the window manager and
# Xvfb are ended and $work removed. Exits 77 (skipped) only when Xvfb cannot
# start.
#
# SMOKE_DEPTH sets the display's bits per pixel (24), SMOKE_SCREEN its size
# (1024x768) and SMOKE_DPI its resolution (Xvfb's own). SMOKE_WM=openbox runs that
# window manager on the display with its system-wide settings: it frames the
# windows and gives them the keyboard; without one the helpers give it.
# The windows' titles are Cyrillic. In the C locale (LANG unset, as on a bare
# system, in a cron job or a CI container) Qt writes a window's legacy WM_NAME
# as STRING, which xdotool reads as Latin-1, so that it matches no such title.
# The session runs in C.UTF-8, which Debian always has, whatever the caller's
# locale: the programs and the tools behave alike everywhere.
export LC_ALL=C.UTF-8
unset LANGUAGE
work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# fail reports on the script's standard error even from inside wait_for, which
# silences the command it waits on.
exec {report}>&2
fail() {
    echo "FAIL: $*" >&"$report"
    if [ -n "$xvfb_pid" ] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "Xvfb has ended: $(cat "$work/xvfb.log")" >&"$report"
    fi
    exit 1
}

# SMOKE_WRAPPER runs the program under a tool (valgrind); SMOKE_SLOWDOWN
# stretches every wait by that factor for it.
slowdown=${SMOKE_SLOWDOWN:-1}
window_manager=${SMOKE_WM:-}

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

# The top-level window that holds window $1: the frame that the window manager
# drew around it, or the window itself when none did.
frame_of() {
    local window=$1 root parent
    while read -r root parent < <(xwininfo -tree -id "$window" |
        awk '/Root window id:/ {r = $4} /Parent window id:/ {p = $4} END {print r, p}') &&
        [ "$parent" != "$root" ]; do
        window=$parent
    done
    echo "$window"
}

# Window $1's place on the screen and its size, as "X,Y WIDTHxHEIGHT".
geometry_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} END {print x "," y " " w "x" h}'
}

# The screen row of window $1's top edge.
top_of() {
    local geometry
    geometry=$(geometry_of "$1")
    geometry=${geometry#*,}
    echo "${geometry%% *}"
}

# The window manager has given window $1 the keyboard.
is_active() {
    [ "$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')" = "$(printf '0x%x' "$1")" ]
}

# Window $1 gets the keyboard: from the window manager, which must give it;
# without one, from us.
expect_keyboard() {
    if [ -n "$window_manager" ]; then
        wait_for 50 is_active "$1" || fail "the window manager did not give window $1 the keyboard"
    else
        wait_for 50 xdotool windowfocus --sync "$1" || fail "window $1 takes no keyboard focus"
    fi
}

# The frame around window $window (the window alone without a window manager)
# stands at $1 (as "277,280") with the size $2 (as "651x350").
frame_is() {
    [ "$(geometry_of "$(frame_of "$window")")" = "$1 $2" ]
}

# Starts the program $1 in $work and waits for its window "Form1", whose outer
# frame must stand at $2 (as "277,280") with the size $3 (as "651x350"); sets
# $app_pid and $window and waits until the window has the keyboard.
start_program() {
    # shellcheck disable=SC2086 # the wrapper is a command with its options
    (cd "$work" && exec ${SMOKE_WRAPPER:-} "$1") &
    app_pid=$!
    await_window "$1" "$2" "$3"
}

# Waits for the window "Form1" of the program $1 started as $app_pid, whose outer
# frame must stand at $2 with the size $3; sets $window and waits until the
# window has the keyboard.
await_window() {
    wait_for 100 xdotool search --onlyvisible --name '^Form1$' ||
        fail "the window of $1 did not appear"
    window=$(xdotool search --onlyvisible --name '^Form1$' | head -n1)
    # A window manager frames the window once it has appeared.
    wait_for 20 frame_is "$2" "$3" ||
        fail "the window's frame is $(geometry_of "$(frame_of "$window")"), not $2 $3"
    expect_keyboard "$window"
}

# Fails when the program in $app_pid has ended before its time.
expect_running() {
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before its time"
}

# Clicks at ($1, $2) in $window (its menu bar included), then moves the pointer
# away; --sync waits for each move, so the pointer leaves the spot after the click.
click_in_window() {
    local corner
    expect_running
    corner=$(geometry_of "$window")
    corner=${corner%% *}
    xdotool mousemove --sync $((${corner%,*} + $1)) $((${corner#*,} + $2)) click 1 \
        mousemove --sync 1 1
}

# Runs the program's screen check ($check, set by the test) on its window: a
# screenshot of the window with its frame to $1, then each CONTROL=TEXT after it.
check_screen() {
    local frame client
    expect_running
    frame=$(geometry_of "$(frame_of "$window")")
    client=$(geometry_of "$window")
    # shellcheck disable=SC2154 # set by the test that sources this file
    "$check" "${frame/ /,}" "${client%% *}" "$@"
}

# Waits for the error box titled $1, which sets $box; under the window manager
# the box must stand in a frame with a title bar (a band of at least one line of
# text above it) and have the keyboard.
wait_for_error_box() {
    wait_for 50 xdotool search --onlyvisible --name "^$1\$" || fail "no error box titled $1"
    box=$(xdotool search --onlyvisible --name "^$1\$" | head -n1)
    if [ -n "$window_manager" ]; then
        local frame
        frame=$(frame_of "$box")
        [ "$frame" != "$box" ] || fail "the window manager did not frame the error box"
        [ $(($(top_of "$box") - $(top_of "$frame"))) -ge 10 ] ||
            fail "the error box's frame has no title bar"
    fi
    expect_keyboard "$box"
}

# Closes the error box $box by its OK button (Return) and waits until the main
# window $window has the keyboard again.
close_error_box() {
    xdotool key Return
    wait_for 50 bash -c "! xwininfo -id $box | grep -q IsViewable" || fail "the error box did not close"
    expect_keyboard "$window"
}

# Clicks the close button at the right end of the title bar that the window
# manager drew around $window: the rightmost square button in the band between
# the frame's top and the window's.
click_close_button() {
    local frame button
    frame=$(frame_of "$window")
    # xwininfo -tree lists each window as "ID (NAME): (CLASS)  WxH+X+Y  +ABSX+ABSY".
    button=$(xwininfo -tree -id "$frame" | awk -v top="$(top_of "$frame")" \
        -v bottom="$(top_of "$window")" '
        $NF ~ /^\+[0-9]+\+[0-9]+$/ && split($(NF - 1), size, /[x+]/) == 4 &&
            split($NF, at, "+") == 3 && size[1] == size[2] && size[1] >= 8 &&
            at[3] >= top && at[3] + size[2] <= bottom && (found == "" || at[2] > right) {
            right = at[2]
            found = (at[2] + int(size[1] / 2)) " " (at[3] + int(size[2] / 2))
        }
        END {print found}')
    [ -n "$button" ] || fail "no close button on the title bar"
    # shellcheck disable=SC2086 # two coordinates
    xdotool mousemove --sync $button click 1
}

# Waits up to five seconds for the program in $app_pid to end with status 0.
wait_for_exit() {
    wait_for 50 bash -c "! kill -0 $app_pid" || fail "the program did not end"
    wait "$app_pid" || fail "the program ended with an error"
    app_pid=""
}

# Xvfb picks a free display number and writes it to fd 3. Without -noreset it
# resets whenever its last client leaves, and refuses a client that connects
# meanwhile: a program starting just as a polling tool disconnects.
Xvfb -displayfd 3 -screen 0 "${SMOKE_SCREEN:-1024x768}x${SMOKE_DEPTH:-24}" \
    ${SMOKE_DPI:+-dpi "$SMOKE_DPI"} -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! wait_for 100 test -s "$work/display"; then
    echo "Xvfb did not start; skipping" >&2
    exit 77
fi
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
# A desktop tells programs its resolution by the X resource Xft.dpi.
if [ -n "${SMOKE_DPI:-}" ]; then
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$SMOKE_DPI" ||
        fail "cannot set the display's resolution"
fi

# The window manager reads no settings of the user's own and writes nothing
# outside $work.
if [ -n "$window_manager" ]; then
    [ "$window_manager" = openbox ] || fail "SMOKE_WM=$window_manager: only openbox is known"
    command -v openbox >/dev/null || fail "openbox is not installed (see setup.sh)"
    XDG_CONFIG_HOME="$work/wm-config" XDG_CACHE_HOME="$work/wm-cache" \
        openbox --sm-disable >"$work/wm.log" 2>&1 &
    wm_pid=$!
    wm_ready() {
        kill -0 "$wm_pid" 2>/dev/null || fail "openbox ended: $(cat "$work/wm.log")"
        xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
    }
    wait_for 100 wm_ready || fail "openbox did not start: $(cat "$work/wm.log")"
fi
