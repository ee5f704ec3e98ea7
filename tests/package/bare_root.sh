#!/usr/bin/env bash
# Installs the quiz and adder packages of DIST on a bare Debian 12 root, made by
# debootstrap (minbase) from the Debian mirror that this machine's apt uses, with
# apt fetching every dependency; then starts each installed program there on the
# offscreen platform, which must keep running until it is stopped, has
# quiz-file check the installed samples, and starts quiz-server on them.
# Usage: bare_root.sh DIST
set -euo pipefail
dist=$(realpath "$1")
source "$(dirname "$0")/scratch.sh"
root=$work/root
pid=""
before_cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    if mountpoint -q "$root/proc"; then umount "$root/proc"; fi
}

# The address of this machine's apt source for a suite, from the one-line or
# the deb822 form of its sources.
source_for() {
    local suite=$1
    shopt -s nullglob
    awk -v suite="$suite" '
        FILENAME ~ /\.list$/ && $1 == "deb" {
            for (i = 2; i <= NF && $i ~ /^\[/; i++) while ($i !~ /\]$/) i++
            if ($(i + 1) == suite) { print $i; exit }
        }' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null
    awk -v suite="$suite" 'BEGIN { RS = "" }
        FILENAME ~ /\.sources$/ {
            types = uris = suites = ""
            n = split($0, lines, "\n")
            for (j = 1; j <= n; j++) {
                if (lines[j] ~ /^Types:/) types = lines[j]
                if (lines[j] ~ /^URIs:/) uris = lines[j]
                if (lines[j] ~ /^Suites:/) suites = lines[j] " "
            }
            if (types ~ / deb( |$)/ && index(suites, " " suite " ")) {
                split(uris, u, " "); print u[2]; exit
            }
        }' /etc/apt/sources.list.d/*.sources
}
mirror=$(source_for bookworm | head -n1)
security=$(source_for bookworm-security | head -n1)
[ -n "$mirror" ] || fail "this machine's apt has no source for Debian 12 (bookworm)"

debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    fail "debootstrap: $(tail -n 5 "$work/debootstrap.log")"
{
    echo "deb $mirror bookworm main"
    echo "deb $mirror bookworm-updates main"
    [ -z "$security" ] || echo "deb $security bookworm-security main"
} >"$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc" || echo "no /proc in the root; going on without it" >&2

debs=()
for name in quiz adder; do
    deb=$(package_in "$dist" "$name")
    cp "$deb" "$root/tmp/"
    debs+=("/tmp/${deb##*/}")
done
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }
in_root apt-get update -q >"$work/apt.log" 2>&1 || fail "apt-get update: $(tail -n 5 "$work/apt.log")"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${debs[@]}" >"$work/apt.log" 2>&1 ||
    fail "apt-get install: $(tail -n 20 "$work/apt.log")"

# Started as its installed menu entry starts it: in the entry's Path (the home
# folder without one), by its Exec with the field code left out.
keeps_running() {
    local entry=$root/usr/share/applications/$1.desktop program folder
    [ -f "$entry" ] || fail "no menu entry $1"
    program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    folder=$(sed -n 's/^Path=//p' "$entry")
    folder=${folder:-/root}
    chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root QT_QPA_PLATFORM=offscreen \
        sh -c 'cd "$1" && exec "$2"' sh "$folder" "$program" >"$work/$1.log" 2>&1 &
    pid=$!
    sleep 3
    kill -0 "$pid" 2>/dev/null || fail "$program ended at once: $(cat "$work/$1.log")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
    echo "$program runs in the bare root, in $folder"
}
keeps_running org.quizandadder.Quiz
keeps_running org.quizandadder.Adder

# The quiz's entry starts it where the samples are, and they check clean.
samples=$(sed -n 's/^Path=//p' "$root/usr/share/applications/org.quizandadder.Quiz.desktop")
in_root quiz-file check "$samples/1.dat" "$samples/02.dat" ||
    fail "quiz-file does not find the samples in the quiz entry's folder clean"
# Read whole before it is searched (grep -q leaves at the first match).
help=$(in_root env LANG=ru_RU.UTF-8 quiz-file --help) || fail "the packaged quiz-file --help failed"
grep -q '^Использование: quiz-file ' <<<"$help" ||
    fail "the packaged quiz-file does not speak Russian in a Russian locale"
echo "quiz-file runs in the bare root"

# quiz-server serves a copy of the samples there: its lesson printed, an attempt
# begun over HTTPS from outside the root (with the certificate pinned), and a
# clean end on SIGTERM.
in_root sh -c 'rm -rf /tmp/lesson && cp -r /usr/share/quiz/samples /tmp/lesson'
chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root \
    quiz-server /tmp/lesson --listen 127.0.0.1:0 --data /tmp/quiz-server --code 314159 \
    >"$work/quiz-server.out" 2>"$work/quiz-server.log" &
pid=$!
for _ in $(seq 600); do
    grep -q '^code: ' "$work/quiz-server.out" && break
    kill -0 "$pid" 2>/dev/null || fail "quiz-server ended at once: $(cat "$work/quiz-server.log")"
    sleep 0.1
done
address=$(sed -n 's/^address: //p' "$work/quiz-server.out")
[ -n "$address" ] || fail "quiz-server printed no address: $(cat "$work/quiz-server.log")"
SERVER_TESTS="$(dirname "$0")/../server" python3 -c '
import os, sys
sys.path.insert(0, os.environ["SERVER_TESTS"])
import serverlib
hostport, fingerprint = sys.argv[1].split("#")
host, port = hostport.rsplit(":", 1)
status, body = serverlib.Client(host, int(port), fingerprint).request(
    "POST", "/api/v1/attempts", {"subject": "1.dat", "code": "314159"})
sys.exit(0 if status == 201 else f"{status} {body}")
' "$address" || fail "quiz-server in the bare root does not begin an attempt"
kill -TERM "$pid"
wait "$pid" || fail "quiz-server did not end cleanly on SIGTERM: $(cat "$work/quiz-server.log")"
pid=""
echo "quiz-server serves in the bare root"
