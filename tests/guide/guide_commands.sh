#!/usr/bin/env bash
# The classroom guide followed literally, as a teacher types its commands: each
# indented block of the guide, in its order, on the quiz package's files
# installed to a scratch prefix, in a scratch home, in Russian. The guide's
# /srv/quiz and /usr/share/quiz are folders of the scratch, and `sudo` runs
# its command as it is (root's own part, the folders' owners and modes as
# other users see them, is QuizUsersSmokeTest's). What needs a display (the
# quiz itself) is named and passed over; a block of a kind this test does not
# know fails it, so that a new command in the guide is tested too.
# Usage: guide_commands.sh BUILD GUIDE
set -euo pipefail
build=$(realpath "$1")
guide=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --component quiz --prefix "$work/usr" >/dev/null
mkdir "$work/home"

# The guide's indented blocks, each ended by a line of its own "\x1E", with
# the folders it names moved into the scratch.
awk '/^    / {print substr($0, 5); block = 1; next}
    block && !/^$/ {print "\x1E"; block = 0}
    END {if (block) print "\x1E"}' "$guide" |
    sed "s#/srv/quiz#$work/srv/quiz#g; s#/usr/share/quiz#$work/usr/share/quiz#g" >"$work/blocks"

# Runs the block $1 as the teacher would, one who keeps new files to
# themselves (umask 077), with its output in $work/out and $work/err; returns
# its status.
run_block() {
    env -i HOME="$work/home" USER="$(id -un)" PATH="$work/usr/bin:/usr/bin:/bin" \
        LANG=ru_RU.UTF-8 LSAN_OPTIONS="${LSAN_OPTIONS:-}" ASAN_OPTIONS="${ASAN_OPTIONS:-}" \
        bash -e -c 'umask 077; sudo() { "$@"; }
'"$1" </dev/null >"$work/out" 2>"$work/err"
}

# Each line of $work/err, the scratch's folder taken out, has the text $1.
each_says() {
    [ -s "$work/err" ] || fail "nothing was said"
    local line
    while IFS= read -r line; do
        [[ "${line#"$work"}" == *"$1"* ]] || fail "the command says: $line"
    done <"$work/err"
}

test_folder=$work/srv/quiz/test
ran=""
block=""
while IFS= read -r line; do
    if [ "$line" != $'\x1E' ]; then
        block+=$line$'\n'
        continue
    fi
    first=${block%%$'\n'*}
    kind=${first%% *}
    case "$first" in
    "sudo mkdir "*)
        run_block "$block" || fail "the folders' commands failed: $(cat "$work/err")"
        [ ! -s "$work/out" ] && [ ! -s "$work/err" ] || fail "the folders' commands said something"
        [ "$(stat -c %a "$test_folder" "$work/srv/quiz/results")" = $'755\n3733' ] ||
            fail "the folders' modes are $(stat -c %a "$test_folder" "$work/srv/quiz/results")"
        ;;
    "cp "*)
        run_block "$block" || fail "copying the example failed: $(cat "$work/err")"
        for file in quiz.ini 1.dat 02.dat; do
            [ "$(stat -c %a "$test_folder/$file")" = 644 ] || fail "$file is not there for all to read"
        done
        ;;
    "; results = "*)
        # The line that the teacher makes a setting of, as the guide says:
        # the example has it, with the guide's folder.
        grep -qxF "${first//$work/}" "$test_folder/quiz.ini" ||
            fail "the example has no line: ${first//$work/}"
        sed -i "s#^${first//$work/}\$#${first#; }#" "$test_folder/quiz.ini"
        grep -qxF "${first#; }" "$test_folder/quiz.ini" || fail "the setting was not made"
        ;;
    ";"* | "[test]"* | [a-z]*" = "*)
        # A quiz.ini the guide shows, or some of its keys: the quiz reads it
        # as written.
        if [[ "$first" == [a-z]* ]]; then block=$'[test]\n'$block; fi
        printf '%s' "$block" >"$work/quiz.ini"
        "$work/usr/bin/quiz-file" check "$work/quiz.ini" >"$work/out" 2>"$work/err" &&
            [ ! -s "$work/out" ] ||
            fail "the guide's quiz.ini does not check clean: $(cat "$work/out" "$work/err")"
        ;;
    "quiz-file check "*)
        run_block "$block" || fail "the check failed: $(cat "$work/out" "$work/err")"
        [ ! -s "$work/out" ] || fail "the check found: $(cat "$work/out")"
        each_says ": проверен, ошибок нет: "
        ;;
    "quiz-file results "*)
        run_block "$block" || fail "the report failed: $(cat "$work/err")"
        for file in отчёт.csv отчёт.html; do
            [ -s "$work/home/$file" ] || fail "the report did not write ~/$file"
            grep -qxF "$work/home/$file: записан: отчёт о 0 попытках" "$work/err" ||
                fail "the report did not name ~/$file: $(cat "$work/err")"
        done
        ;;
    "quiz "*)
        echo "needs a display, passed over (QuizUsersSmokeTest starts the quiz): ${first//$work/}"
        ;;
    *)
        fail "a block of the guide that this test does not know: $first"
        ;;
    esac
    ran+=" ${kind:0:12}"
    block=""
done <"$work/blocks"
for kind in sudo cp \; quiz-file; do
    [[ " $ran " == *" $kind "* ]] || fail "no block of the guide starts with $kind"
done
echo "the guide's blocks of commands and settings work as written:$ran"
