#!/usr/bin/env bash
# Builds the benchmarks and prints one table: figure, ours, reference, ratio, target.
# Each bench/figure-*.sh prints its rows as tab-separated fields in that order;
# it gets the build folder as its first argument.
set -euo pipefail
cd "$(dirname "$0")/.."
./setup.sh
build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBENCHMARKS=ON > /dev/null
cmake --build "$build" -j"$(nproc)" > /dev/null

printf '| %s | %s | %s | %s | %s |\n' figure ours reference ratio target
printf '|---|---|---|---|---|\n'
for figure in bench/figure-*.sh; do
    bash "$figure" "$build" | while IFS=$'\t' read -r name ours reference ratio target; do
        printf '| %s | %s | %s | %s | %s |\n' "$name" "$ours" "$reference" "$ratio" "$target"
    done
done
