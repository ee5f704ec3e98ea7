#!/usr/bin/env bash
# The packaged quiz, unpacked from DIST, given a folder and a question file:
# the folder test of the smoke tests on the binary that the package installs.
# Usage: packaged_quiz_folder.sh DIST QUIZ_SCREEN_CHECK OUTPUT_FOLDER
set -euo pipefail
source "$(dirname "$0")/scratch.sh"
deb=$(package_in "$1" quiz)
dpkg-deb -x "$deb" "$work"
bash "$(dirname "$0")/../smoke/quiz_folder.sh" "$work/usr/bin/quiz" "$2" "$3"
