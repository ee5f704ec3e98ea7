# shellcheck shell=bash
# Sourced first by the smoke tests that need a desktop's message bus: runs the
# sourcing script again inside a session bus of its own (dbus-run-session), and
# exits with its status. The bus, and the accessibility bus that it starts on
# demand, get a runtime folder of their own, where the accessibility bus puts
# its socket, and no display, so that they touch no other session's.
if [ -z "${BUS_SESSION_RUNTIME:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: no dbus-run-session (see setup.sh)" >&2; exit 1; }
    BUS_SESSION_RUNTIME=$(mktemp -d)
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$BUS_SESSION_RUNTIME" \
        BUS_SESSION_RUNTIME="$BUS_SESSION_RUNTIME" dbus-run-session -- bash "$0" "$@" || status=$?
    rm -rf "$BUS_SESSION_RUNTIME"
    exit $status
fi
