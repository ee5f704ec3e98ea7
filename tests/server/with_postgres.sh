#!/usr/bin/env bash
# with_postgres.sh COMMAND...: runs COMMAND beside a throwaway PostgreSQL
# cluster (initdb, pg_ctl) on a free port, with QUIZ_TEST_POSTGRES set to its
# database's URL; the cluster is removed afterwards. PostgreSQL refuses to run
# as root: under root the cluster runs as the unprivileged user nobody.
# Without PostgreSQL's programs the command runs without QUIZ_TEST_POSTGRES,
# and its PostgreSQL cases skip, saying why.
set -euo pipefail
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
    echo "note: PostgreSQL's server programs are not installed (Debian package postgresql)"
    exec "$@"
fi
work=$(mktemp -d)
chmod 755 "$work"
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$work"
    as_owner=(runuser -u nobody --)
fi
stop() {
    (cd "$work" && "${as_owner[@]}" "$bin/pg_ctl" -D "$work/data" -m immediate stop >/dev/null 2>&1) || true
    rm -rf "$work"
}
trap stop EXIT
cd "$work"
"${as_owner[@]}" "$bin/initdb" -D "$work/data" -A trust -U quiz -E UTF8 --no-instructions >/dev/null
# A free port: the system's choice for a socket closed just before; another
# program may take it meanwhile, so a failed start is tried again on another.
for try in 1 2 3 4 5; do
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    if "${as_owner[@]}" "$bin/pg_ctl" -D "$work/data" -l "$work/log" -w -t 60 \
        -o "-p $port -h 127.0.0.1 -k $work -c max_connections=200" start >/dev/null; then
        break
    fi
    [ "$try" -lt 5 ] || { cat "$work/log"; exit 1; }
done
"${as_owner[@]}" "$bin/createdb" -h 127.0.0.1 -p "$port" -U quiz quiz
cd - >/dev/null
export QUIZ_TEST_POSTGRES="postgresql://quiz@127.0.0.1:$port/quiz"
"$@"
