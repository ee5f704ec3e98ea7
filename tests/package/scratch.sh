# shellcheck shell=bash
# Sourced by the package tests: a scratch folder $work, removed at exit (after
# the test's own before_cleanup, when it defines one), fail, and package_in.
work=$(mktemp -d)
cleanup() {
    if declare -F before_cleanup >/dev/null; then before_cleanup; fi
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The package $2 in the folder $1, as package.sh names it: $2_VERSION_amd64.deb.
package_in() {
    local deb
    deb=$(echo "$1/$2"_*_amd64.deb)
    [ -f "$deb" ] || fail "no $2 package in $1"
    echo "$deb"
}
