#!/usr/bin/env bash
# Builds what is needed and starts a program: ./run.sh [quiz|adder]
# The quiz starts in samples/, where its question files are; quiz-file is built
# with it, into build/quiz-file/.
set -euo pipefail
cd "$(dirname "$0")"

program=${1:-quiz}
case "$program" in
quiz | adder) ;;
*)
    echo "usage: ./run.sh [quiz|adder]" >&2
    exit 2
    ;;
esac

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display to show the $program window on (DISPLAY and WAYLAND_DISPLAY" \
        "are both empty); run it from a desktop session" >&2
    exit 1
fi

./setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
# The quiz comes with quiz-file, its teachers' tool, and quiz-file's translations.
targets=("$program")
[ "$program" = quiz ] && targets+=(quiz-file)
cmake --build build -j"$(nproc)" --target "${targets[@]}"

if [ "$program" = quiz ]; then
    cd samples
    exec ../build/quiz/quiz
fi
exec build/adder/adder
