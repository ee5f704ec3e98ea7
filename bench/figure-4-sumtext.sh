#!/usr/bin/env bash
# SumText: nanoseconds per call over a fixed mix of texts, against strtold on
# both texts plus snprintf("%8.2Lf") on the same mix in the same process.
# Medians of interleaved repetitions.
# Usage: bench/figure-4-sumtext.sh BUILD_DIR
set -euo pipefail
build=$1

"$build/bench/sumtext_bench" --benchmark_repetitions=9 --benchmark_min_time=0.2 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null |
awk -F, '
    $1 ~ /_median"?$/ {
        name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); sub(/^BM_/, "", name)
        scale = ($5 ~ /us/) ? 1e3 : ($5 ~ /ms/) ? 1e6 : 1
        t[name] = $3 * scale
    }
    END {
        printf "4. SumText per call\t%.0f ns\t%.0f ns\t%.2fx\t<= 1.0x\n", t["SumText"],
               t["StrtoldSnprintf"], t["SumText"] / t["StrtoldSnprintf"]
    }'
