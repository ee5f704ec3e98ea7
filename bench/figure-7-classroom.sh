#!/usr/bin/env bash
# The classroom mode's subject choice: reading a question file of 100,000
# Russian questions (14 MB, reading_bench write-russian-questions) in a
# shuffled order of questions and options, and the file's SHA-256 for the
# attempt's record, up to the first question shown; the median of 11 runs,
# each a process of its own, the file in the page cache.
# Usage: bench/figure-7-classroom.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$build/bench/reading_bench" write-russian-questions 1.dat 100000
cat 1.dat > /dev/null
for _ in $(seq 11); do
    "$build/bench/reading_bench" choose
done | sort -n | awk '{ t[NR] = $1 } END {
    printf "7. classroom subject choice of 100,000 questions\t%.1f ms\t100 ms budget\t%.2fx\t<= 1x\n",
           t[6], t[6] / 100
}'
