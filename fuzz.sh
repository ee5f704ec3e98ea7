#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for FUZZ_SECONDS (60 by
# default) on a copy of its seed corpus. Fails on the first finding.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
seconds=${FUZZ_SECONDS:-60}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ=ON
cmake --build build-fuzz --target fuzzers -j"$(nproc)"

for seeds in tests/fuzz/corpus/*/; do
    name=$(basename "$seeds")
    work=build-fuzz/corpus/$name
    mkdir -p "$work" build-fuzz/findings
    cp -r "$seeds". "$work"
    echo "== fuzzing $name for ${seconds}s"
    # quiz-file check loads the fonts, whose library keeps memory to the end.
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=tests/smoke/lsan-suppressions.txt \
        "build-fuzz/fuzz/$name" -max_total_time="$seconds" \
        -artifact_prefix="$PWD/build-fuzz/findings/" -print_final_stats=1 "$work"
done
