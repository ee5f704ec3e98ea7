#!/usr/bin/env bash
# Results: `quiz-file results` on a folder of 10,000 result files (tests of 20
# questions of 4 options, in Russian, as the quiz writes them), writing both
# the CSV table and the HTML report, the whole process timed against a budget
# of one second, on all the machine's CPUs and on two of them; the best of
# five runs of each, the files in the page cache.
# Usage: bench/figure-6-results.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

mkdir results
python3 - results 10000 <<'PYTHON'
import json
import random
import sys

folder, count = sys.argv[1], int(sys.argv[2])
random.seed(1)
for attempt in range(count):
    questions = []
    for number in random.sample(range(1, 41), 20):
        order = random.sample(range(1, 5), 4)
        chosen = random.choice(order + [None])
        questions.append({
            "number": number, "text": f"Какое из слов пишется через дефис? Вопрос {number}",
            "options": [f"вариант ответа номер {option}" for option in order], "order": order,
            "chosen": chosen, "right_option": 1, "right": chosen == 1})
    right = sum(q["right"] for q in questions)
    result = {
        "student": f"Ученик Номер {attempt}", "class": f"{5 + attempt % 7}А",
        "subject": "Русский язык", "file": "02.dat", "file_sha256": "ab" * 32,
        "started": f"2026-12-{1 + attempt % 28:02d}T09:{attempt % 60:02d}:00+03:00",
        "ended": f"2026-12-{1 + attempt % 28:02d}T09:{attempt % 60:02d}:30+03:00",
        "end": "finished", "host": f"class-pc-{attempt % 30}", "user": "pupil",
        "right": right, "wrong": 20 - right, "grade": str(2 + right * 3 // 20),
        "settings": {"shuffle_options": True, "draw": 20}, "seed": attempt,
        "questions": questions}
    with open(f"{folder}/attempt-{attempt:05d}.json", "w", encoding="utf-8") as out:
        json.dump(result, out, ensure_ascii=False, indent=1)
PYTHON
cat results/* > /dev/null

# The best of five runs of the report, on the CPUs given ("" for all of them).
best_run() {
    local cpus=$1 best='' t start
    for _ in 1 2 3 4 5; do
        rm -f table.csv report.html
        start=$EPOCHREALTIME
        ${cpus:+taskset -c "$cpus"} "$build/quiz-file/quiz-file" results results \
            --csv table.csv --html report.html 2> err
        t=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.6f\n", b - a }')
        if [ -s err ] || [ "$(($(wc -l < table.csv) - 1))" -ne 10000 ]; then
            echo "figure 6: the report does not hold the 10,000 attempts:" >&2
            head -n 3 err >&2
            exit 1
        fi
        if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$t
        fi
    done
    echo "$best"
}

all=$(best_run "")
two=$(best_run 0,1)
awk -v all="$all" -v two="$two" -v cpus="$(nproc)" 'BEGIN {
    label = "6. reading 10,000 result files to both reports"
    printf "%s, %d CPUs: time\t%.2f s\t1 s budget\t%.2fx\t< 1x\n", label, cpus, all, all
    printf "%s, 2 CPUs: time\t%.2f s\t1 s budget\t%.2fx\t< 1x\n", label, two, two
}'
