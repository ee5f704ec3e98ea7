#!/usr/bin/env bash
# The packaged quiz, unpacked from DIST, given a folder and a question file:
# the folder test of the smoke tests on the binary that the package installs.
# Usage: packaged_quiz_folder.sh DIST QUIZ_SCREEN_CHECK OUTPUT_FOLDER
set -euo pipefail
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
deb=$(echo "$1"/quiz_*_amd64.deb)
[ -f "$deb" ] || { echo "FAIL: no quiz package in $1" >&2; exit 1; }
dpkg-deb -x "$deb" "$unpacked"
bash "$(dirname "$0")/../smoke/quiz_folder.sh" "$unpacked/usr/bin/quiz" "$2" "$3"
