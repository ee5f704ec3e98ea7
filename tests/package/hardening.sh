#!/usr/bin/env bash
# Fails unless each program is hardened as Debian builds its packages: a
# position-independent executable, its relocations read-only after start
# (RELRO and BIND_NOW), its stack protected, and libc's printf family called
# only in its checked forms (_FORTIFY_SOURCE); and unless at least one of them
# calls a checked function at all. lintian reports a lost fortify only as
# information.
# Usage: hardening.sh PROGRAM...
set -euo pipefail
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

checked=0
for program in "$@"; do
    name=${program##*/}
    readelf -hW "$program" | grep -qE 'Type: +DYN' || fail "$name is not position-independent"
    readelf -lW "$program" | grep -qw GNU_RELRO || fail "$name has no read-only relocations"
    readelf -dW "$program" | grep -qE '\(FLAGS\) .*BIND_NOW' || fail "$name binds its symbols lazily"
    symbols=$(readelf --dyn-syms -W "$program" | awk '$7 == "UND" {sub(/@.*/, "", $8); print $8}')
    grep -qx __stack_chk_fail <<<"$symbols" || fail "$name has no stack protector"
    plain=$(grep -xE 'v?(f|s|sn)?printf' <<<"$symbols" | tr '\n' ' ' || true)
    [ -z "$plain" ] || fail "$name calls unchecked $plain(built without _FORTIFY_SOURCE)"
    if grep -qE '^__.+_chk$' <<<"$(grep -vx __stack_chk_fail <<<"$symbols")"; then
        checked=$((checked + 1))
    fi
done
[ "$checked" -gt 0 ] || fail "no program calls a checked function (built without _FORTIFY_SOURCE)"
echo "hardened: ${*##*/}"
