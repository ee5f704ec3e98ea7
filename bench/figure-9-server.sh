#!/usr/bin/env bash
# quiz-server under load: N students (40, a class; 1,000; 5,000) at once, each
# beginning an attempt of 20 questions and answering them all with no pause;
# answers a second, p50 and p99 of an answer's time, the server's peak memory.
# Beside them, in the same run: the same requests against a minimal QHttpServer
# route that returns a fixed JSON over the same TLS (the framework's limit),
# and SQLite's rate of one-row transactions with synchronous=FULL on the same
# disk (the durability limit). Each server runs pinned to two cores
# (SERVER_CORES, default 0,1) and the load generator on others (LOAD_CORES,
# default 2-7) in LOAD_THREADS threads (default 4), each with its own
# QNetworkAccessManager; the generator's own CPU time is printed to stderr.
# Then the paced run: 1,000 students joined at once, together offering 2,000
# answers a second on a fixed schedule (PACED_RATE), each answer's time taken
# from when it was due; the same schedule against the fixed route beside it.
# Usage: bench/figure-9-server.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
server_cores=${SERVER_CORES:-0,1}
load_cores=${LOAD_CORES:-2-7}
load_threads=${LOAD_THREADS:-4}
paced_rate=${PACED_RATE:-2000}
work=$(mktemp -d "$build/server-bench.XXXXXX")
server=""
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/test"
python3 - "$work/test/1.dat" <<'PYTHON'
import sys
n = 20
text = f"{n}\n" + "".join(
    f"Вопрос номер {i}: какое из слов пишется слитно?\n"
    + "".join(f"вариант ответа {j} к вопросу {i}\n" for j in range(1, 5)) + "otvet\n1\n"
    for i in range(1, n + 1))
open(sys.argv[1], "w", encoding="cp1251").write(text)
PYTHON

start_server() {
    taskset -c "$server_cores" "$build/quiz-server/quiz-server" "$work/test" --listen 0.0.0.0:0 --data "$work/data-$1" \
        --rate-limit 1000000,1000000 --code 111111 >"$work/out-$1" 2>/dev/null &
    server=$!
    for _ in $(seq 600); do
        grep -q '^code: ' "$work/out-$1" && break
        sleep 0.1
    done
    address=$(sed -n 's/^address: //p' "$work/out-$1")
    port=${address%%#*}
    port=${port##*:}
    fingerprint=${address#*#}
}

# The generator, pinned apart from the server; its CPU time goes to stderr.
# A fourth argument paces it at that many answers a second.
load() {
    local TIMEFORMAT="server_load, $2 students against $3: %U s user, %S s system, %R s wall"
    time taskset -c "$load_cores" "$build/bench/server_load" "$1" 111111 "$2" "$load_threads" ${4:-}
}

start_minimal() {
    taskset -c "$server_cores" "$build/bench/minimal_http_server" "$work/data-$1/key.pem" \
        "$work/data-$1/certificate.pem" >"$work/minimal-port" &
    server=$!
    for _ in $(seq 600); do [ -s "$work/minimal-port" ] && break; sleep 0.1; done
}

stop_server() {
    kill "$server"
    wait "$server" || true
    server=""
    rm -f "$work/minimal-port"
}

commits=$("$build/bench/sqlite_commit_bench" "$work" 3)
for students in 40 1000 5000; do
    start_server "$students"
    read -r ours p50 p99 _ < <(load "127.0.0.1:$port#$fingerprint" "$students" "quiz-server")
    memory=$(awk '/^VmHWM/ { print $2 }' "/proc/$server/status")
    stop_server
    start_minimal "$students"
    read -r limit _ < <(load "127.0.0.1:$(cat "$work/minimal-port")#$fingerprint" "$students" "fixed JSON")
    stop_server
    printf '9. quiz-server, %s students: answers a second\t%s\t%s (fixed JSON route)\t%s\t%s\n' \
        "$students" "$ours" "$limit" "$(awk -v a="$limit" -v b="$ours" 'BEGIN { printf "%.2fx", a / b }')" \
        "$([ "$students" = 1000 ] && echo '>= 2000, <= 2x' || echo '<= 2x')"
    printf '9. quiz-server, %s students: answers a second against durable commits\t%s\t%s (SQLite, synchronous=FULL)\t%s\t-\n' \
        "$students" "$ours" "$commits" "$(awk -v a="$ours" -v b="$commits" 'BEGIN { printf "%.2fx", a / b }')"
    printf '9. quiz-server, %s students: answer p50 / p99\t%s / %s ms\t-\t-\t%s\n' \
        "$students" "$p50" "$p99" "$([ "$students" = 1000 ] && echo '- (p99 <= 50 ms: the paced row)' || echo '-')"
    printf '9. quiz-server, %s students: peak memory\t%s KB\t-\t-\t-\n' "$students" "$memory"
done

# Paced: the rate the server keeps up with, and an answer's time from when it was due.
start_server paced
read -r ours p50 p99 _ < <(load "127.0.0.1:$port#$fingerprint" 1000 "quiz-server, paced" "$paced_rate")
memory=$(awk '/^VmHWM/ { print $2 }' "/proc/$server/status")
stop_server
start_minimal paced
read -r limit limit50 limit99 _ < <(load "127.0.0.1:$(cat "$work/minimal-port")#$fingerprint" 1000 "fixed JSON, paced" "$paced_rate")
stop_server
printf '9. quiz-server, 1000 students paced at %s answers a second: answers a second\t%s\t%s (fixed JSON route)\t%s\t>= 2000\n' \
    "$paced_rate" "$ours" "$limit" "$(awk -v a="$limit" -v b="$ours" 'BEGIN { printf "%.2fx", a / b }')"
printf '9. quiz-server, 1000 students paced at %s answers a second: answer p50 / p99\t%s / %s ms\t%s / %s ms (fixed JSON route)\t-\tp99 <= 50 ms\n' \
    "$paced_rate" "$p50" "$p99" "$limit50" "$limit99"
printf '9. quiz-server, 1000 students paced at %s answers a second: peak memory\t%s KB\t-\t-\t-\n' "$paced_rate" "$memory"
