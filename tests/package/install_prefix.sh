#!/usr/bin/env bash
# `cmake --install` of BUILD to a prefix of its own, given on the command line
# and then through DESTDIR: the quiz's menu entry must start it where that
# install put the samples.
# Usage: install_prefix.sh BUILD
set -euo pipefail
build=$(realpath "$1")
source "$(dirname "$0")/scratch.sh"

# The entry's Path under $1 (where the files are), for an install to $2.
expect_samples_path() {
    local entry=$1/$2/share/applications/org.quizandadder.Quiz.desktop
    [ -f "$entry" ] || fail "no quiz entry in $1$2"
    grep -qx "Path=$2/share/quiz/samples" "$entry" ||
        fail "the entry's $(grep '^Path=' "$entry"), not $2/share/quiz/samples"
    [ -f "$1/$2/share/quiz/samples/1.dat" ] && [ -f "$1/$2/share/quiz/samples/02.dat" ] ||
        fail "no samples in $1$2/share/quiz/samples"
    [ -x "$1/$2/bin/quiz" ] && [ -x "$1/$2/bin/quiz-file" ] && [ -x "$1/$2/bin/adder" ] ||
        fail "not every program in $1$2/bin"
}

# Under the prefix $1: the guide and the guides it links to, the man pages of the
# quiz package naming each other and the guide, and quiz-file speaking Russian
# from its installed messages.
expect_teachers_files() {
    [ -f "$1/share/doc/quiz/question-files.md" ] && [ -f "$1/share/doc/quiz/question-files.html" ] ||
        fail "no guide in $1/share/doc/quiz"
    local link
    for link in $(grep -o 'href="[^":/]*"' "$1/share/doc/quiz/question-files.html" | cut -d'"' -f2); do
        [ -f "$1/share/doc/quiz/$link" ] || fail "the guide links to $link, which is not installed"
    done
    local page other
    for page in quiz quiz-file; do
        other=quiz; [ $page = quiz ] && other=quiz-file
        zcat "$1/share/man/man1/$page.1.gz" | sed -n '/^\.SH SEE ALSO/,/^\.SH/p' >"$work/see-also"
        grep -q "^\.BR ${other//-/\\\\-} (1)" "$work/see-also" || fail "man $page does not name $other"
        grep -q 'question\\-files\.html' "$work/see-also" || fail "man $page does not name the guide"
    done
    # Read whole before it is searched: grep -q leaves at the first match, and
    # a help longer than a pipe's first write would end in SIGPIPE.
    local help
    help=$(LANGUAGE='' LC_ALL=ru_RU.UTF-8 "$1/bin/quiz-file" --help) || fail "the installed quiz-file --help failed"
    grep -q '^Использование: quiz-file ' <<<"$help" ||
        fail "the installed quiz-file does not speak Russian"
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
expect_samples_path "" "$work/prefix"
expect_teachers_files "$work/prefix"
DESTDIR=$work/stage cmake --install "$build" --prefix /opt/lessons >/dev/null
expect_samples_path "$work/stage" /opt/lessons
echo "installs to any prefix"
