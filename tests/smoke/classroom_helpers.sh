# shellcheck shell=bash
# Sourced by the classroom smoke tests after xvfb_session.sh: the questions
# they write and the keys and clicks that answer them.

# N questions of four options each, in Windows-1251, into the file $2 (by
# default $work/1.dat): question N is "Вопрос N" with the options qN-1 to qN-4,
# the right one (N % 4) + 1.
write_questions() {
    local file=${2:-$work/1.dat}
    printf '%s\r\n' "$1" >"$file"
    for ((q = 1; q <= $1; q++)); do
        printf '\xc2\xee\xef\xf0\xee\xf1 %s\r\nq%s-1\r\nq%s-2\r\nq%s-3\r\nq%s-4\r\notvet\r\n%s\r\n' \
            "$q" "$q" "$q" "$q" "$q" $((q % 4 + 1)) >>"$file"
    done
}

# "Предметы" -> "Информатика" from the keyboard.
choose_informatics() {
    xdotool key --delay 50 alt Right Right Return Return
}

# Option i (of four) clicked, then the main button pressed from the keyboard.
answer() {
    click_in_window 50 $((20 + 8 + 15 + 111 * ($1 - 1) + 55))
    xdotool key --delay 30 Tab Return
}

# Folder $1 holds a file.
has_result() {
    [ -n "$(ls "$1")" ]
}
