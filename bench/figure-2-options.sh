#!/usr/bin/env bash
# Many options: the press of the main button that shows a question with N options,
# the reading, the layout and the window's first paint included, on the offscreen
# platform. The budgets are the reference; growth from 100,000 to 1,000,000
# options is compared with linear growth.
# Usage: bench/figure-2-options.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

QT_QPA_PLATFORM=offscreen "$build/bench/options_bench" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null > times.csv

awk -F, '
    $1 ~ /_median"?$/ {
        name = $1; gsub(/"/, "", name)
        split(name, part, "/")
        scale = ($5 ~ /ns/) ? 1e-6 : ($5 ~ /us/) ? 1e-3 : ($5 ~ /ms/) ? 1 : 1e3
        t[part[2]] = $3 * scale
    }
    function row(n, label, budget) {
        if (budget > 0)
            printf "2. show a question of %s options\t%.1f ms\t%d ms budget\t%.2fx\t< 1x\n",
                   label, t[n], budget, t[n] / budget
        else
            printf "2. show a question of %s options\t%.2f ms\t-\t-\t-\n", label, t[n]
    }
    END {
        row(10, "10", 0)
        row(1000, "1,000", 0)
        row(100000, "100,000", 100)
        row(1000000, "1,000,000", 1000)
        growth = t[1000000] / t[100000]
        printf "2. growth from 100,000 to 1,000,000 options\t%.1fx\t10x (linear)\t%.2fx\t<= 1.2x\n",
               growth, growth / 10
    }' times.csv
