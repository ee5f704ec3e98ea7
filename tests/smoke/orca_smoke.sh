#!/usr/bin/env bash
# The quiz with the screen reader itself: Orca under Xvfb and openbox, with a
# session bus of its own and the accessibility bus, speaking through
# speech-dispatcher into a file instead of a sound card. Driven by the keyboard
# alone, the reader must say each question and its first option after a subject
# is chosen and after «Далее>>», each option chosen with its state, the main
# button reached by Tab, and the results after the last answer.
# Usage: orca_smoke.sh QUIZ
# Exits 77 (skipped) only when Xvfb cannot start.
set -euo pipefail
source "$(dirname "$0")/bus_session.sh"
quiz=$(realpath "$1")
export SMOKE_WM=openbox
source "$(dirname "$0")/xvfb_session.sh"
command -v orca >/dev/null || fail "orca is not installed (see setup.sh)"

# The reader's and the speech server's settings and state live in $work, their
# sockets in the bus session's runtime folder.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
export XDG_CACHE_HOME=$work/home/cache
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
spoken=$work/spoken.txt
: >"$spoken"
# speech-dispatcher's generic module runs a command for each text: it appends
# the text to $spoken. Audio goes to libao's null driver.
echo default_driver=null >"$HOME/.libao"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
LanguageDefaultModule "ru" "file"
LanguageDefaultModule "en" "file"
AudioOutputMethod "libao"
CONF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/file.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \"\\\$DATA\" >> '$spoken'"
AddVoice "ru" "MALE1" "ru"
AddVoice "en" "MALE1" "en"
GenericLanguage "ru" "ru" "utf-8"
GenericLanguage "en" "en" "utf-8"
CONF

# Orca and what it starts (speech-dispatcher, its modules) run in a session
# and process group of their own, led by Orca: at the end the whole group is
# ended, and speech-dispatcher, which leaves that group as a daemon, by the
# process id it writes into its runtime folder.
orca_pid=""
end_reader() {
    local ids=() pid_file i
    [ -z "$orca_pid" ] || ids+=("-$orca_pid")
    for pid_file in "$XDG_RUNTIME_DIR"/speech-dispatcher/pid/*.pid; do
        [ ! -f "$pid_file" ] || ids+=("$(cat "$pid_file")")
    done
    if [ ${#ids[@]} -gt 0 ]; then
        kill -- "${ids[@]}" 2>/dev/null || true
        # Orca takes a moment to end; what is left after 5 seconds is killed.
        for ((i = 0; i < 50; i++)); do
            kill -0 -- "${ids[@]}" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL -- "${ids[@]}" 2>/dev/null || true
    fi
    cleanup
}
trap end_reader EXIT

# The lines after them were spoken, in this order, after line $1 of $spoken
# (other lines may stand between them).
said_after() {
    local from=$1
    shift
    tail -n +$((from + 1)) "$spoken" | awk -v want="$(printf '%s\n' "$@")" '
        BEGIN { n = split(want, lines, "\n"); i = 1 }
        i <= n && $0 == lines[i] { i++ }
        END { exit i <= n }'
}

# Presses the keys in $1, then waits until the reader has said the lines after it.
expect_speech() {
    local keys=$1 from
    shift
    from=$(wc -l <"$spoken")
    # shellcheck disable=SC2086 # a list of keys
    [ -z "$keys" ] || xdotool key --delay 100 $keys
    wait_for 150 said_after "$from" "$@" ||
        fail "after '$keys' the reader did not say: $*; it said: $(tail -n +$((from + 1)) "$spoken")"
}

# Orca will not start beside another process of the same user named orca on
# the whole machine, which it asks pgrep for. A process or mount namespace
# would hide the others, but a chroot or an unprivileged container refuses
# one: instead Orca finds first in its PATH a pgrep that looks only in the
# caller's own session (pgrep -s 0), and starts a session of its own, so that
# such tests, and a desktop's reader, run side by side.
mkdir -p "$work/bin"
printf '#!/bin/sh\nexec /usr/bin/pgrep -s 0 "$@"\n' >"$work/bin/pgrep"
chmod +x "$work/bin/pgrep"
PATH=$work/bin:$PATH setsid orca >"$work/orca.log" 2>&1 &
orca_pid=$!
wait_for 300 said_after 0 "Screen reader on." || fail "Orca did not start: $(tail -n 5 "$work/orca.log")"

# Three questions, answers 2, 3, 1; the third answered wrongly.
for q in 1 2 3; do
    printf 'Вопрос %s\r\na%s\r\nb%s\r\nc%s\r\notvet\r\n%s\r\n' "$q" "$q" "$q" "$q" $(((q % 3) + 1))
done | { printf '3\r\n'; cat; } | iconv -f UTF-8 -t CP1251 >"$work/1.dat"

# Qt's accessibility bridge asks the reader about each key and waits a short
# while for the answer; a reader slow to answer (a busy machine, a sanitizer
# build) gets a warning on standard error, and Qt's bridge may leave its copy
# of the key event unfreed. Leaks are checked beside the reader's bus by
# reader_smoke.sh, whose reader does not ask about keys.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
start_program "$quiz" 185,140 758x529
wait_for 150 said_after 0 "СТАРТ push button." || fail "the reader did not say the main button"
expect_speech "alt Right Right Return Return" \
    "Вопрос 1 panel." "a1." "not selected radio button" "1 из 3."
expect_speech "Down" "b1." "selected radio button" "2 из 3."
# Where am I (the keypad's Enter): the question, the option and its place.
expect_speech "KP_Enter" "Вопрос 1." "b1 radio button." "selected." "2 из 3."
expect_speech "Tab" "Далее>> push button."
expect_speech "Return" "Вопрос 2 panel." "a2." "not selected radio button"
expect_speech "3" "c2." "selected radio button"
expect_speech "Tab Return" "Вопрос 3 panel." "a3." "not selected radio button"
expect_speech "Up" "c3." "selected radio button"
expect_speech "Tab Return" \
    "ВСЕ! Кол-во верных ответов 2, Кол-во неверных ответов 1, Ваша оценка 3 panel."
xdotool key alt+F4
wait_for_exit
echo "orca smoke test passed"
