# Sourced by the start-up figures. start_xvfb WORK starts Xvfb on a free
# display (its number written to WORK/display), sets xvfb_pid for the caller's
# clean-up and exports DISPLAY; it fails when no display came within 10 s.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$1/display" 2>/dev/null &
    xvfb_pid=$!
    local i
    for ((i = 0; i < 100; i++)); do
        [ -s "$1/display" ] && break
        sleep 0.1
    done
    [ -s "$1/display" ] || return 1
    export DISPLAY=":$(head -n1 "$1/display")"
    unset WAYLAND_DISPLAY
}
