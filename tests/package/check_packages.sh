#!/usr/bin/env bash
# Checks the packages in DIST with the tools made for them: lintian, the
# programs' hardening with readelf, the desktop entries with
# desktop-file-validate, the metainfo with appstreamcli, and the question-file
# type with the MIME database built from it.
# Usage: check_packages.sh DIST
set -euo pipefail
dist=$(realpath "$1")
source "$(dirname "$0")/scratch.sh"

quiz=$(package_in "$dist" quiz)
adder=$(package_in "$dist" adder)
debs=("$quiz" "$adder")
lintian --fail-on error,warning "${debs[@]}" || fail "lintian"
for deb in "${debs[@]}"; do
    recommends=$(dpkg-deb -f "$deb" Recommends)
    [ "$recommends" = "qt6-wayland, libqt6svg6" ] ||
        fail "${deb##*/} recommends '$recommends', not the Wayland platform and the SVG icons"
done

for deb in "${debs[@]}"; do
    dpkg-deb -x "$deb" "$work/root"
done
share=$work/root/usr/share
for entry in "$share"/applications/*.desktop; do
    out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate $entry: $out"
    [ -z "$out" ] || fail "desktop-file-validate $entry: $out"
done
for metainfo in "$share"/metainfo/*.metainfo.xml; do
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli $metainfo"
done
bash "$(dirname "$0")/hardening.sh" "$work"/root/usr/bin/*
[ "$(ls "$share"/applications | wc -l)" = 3 ] || fail "not three desktop entries"
[ "$(ls "$share"/metainfo | wc -l)" = 3 ] || fail "not three metainfo files"

# The question-file type takes the two names of the quiz's files and no others.
update-mime-database "$share/mime" 2>/dev/null
mkdir "$work/files"
for name in 1.dat 02.dat 2.dat notes.dat 1.DAT; do
    printf '1\r\nQuestion\r\nyes\r\notvet\r\n1\r\n' >"$work/files/$name"
done
type_of() {
    XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$work/none" \
        gio info -a standard::content-type "$work/files/$1" | sed -n 's/^ *standard::content-type: //p'
}
for name in 1.dat 02.dat; do
    [ "$(type_of $name)" = text/x-quiz-questions ] || fail "$name is $(type_of $name)"
done
for name in 2.dat notes.dat 1.DAT; do
    [ "$(type_of $name)" != text/x-quiz-questions ] || fail "$name taken for a question file"
done
grep -q '^MimeType=text/x-quiz-questions;$' "$share/applications/org.quizandadder.Quiz.desktop" ||
    fail "the quiz's entry does not open question files, or claims more types"
echo "packages checked: ${debs[*]##*/}"
