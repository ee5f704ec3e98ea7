#!/usr/bin/env bash
# Every message in quiz-file's sources must have a Russian translation in
# quiz-file/translations/quiz-file_ru.ts, with the same %1, %2... as its
# English text; and no translation is kept for a message that no source has
# any more. lupdate collects the sources' messages into a copy of the .ts
# file: a message it does not translate comes out unfinished.
# Usage: untranslated_messages.sh LUPDATE TS_FILE SOURCE...
set -euo pipefail
lupdate=$1
ts=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$ts" "$work/all.ts"
"$lupdate" -silent -locations none -recursive "$@" -ts "$work/all.ts" \
    2>"$work/lupdate.log" || { cat "$work/lupdate.log" >&2; exit 1; }

# One report line for each message left unfinished or empty, or whose
# translation's %N differ from its source's.
awk '
    function markers(text,    i, list) {
        for (i = 1; i <= 9; i++)
            if (text ~ ("%" i "([^0-9]|$)")) list = list " %" i
        return list
    }
    /<message>/ { block = ""; inside = 1 }
    inside { block = block $0 "\n" }
    /<\/message>/ {
        inside = 0
        source = block; sub(/^.*<source>/, "", source); sub(/<\/source>.*$/, "", source)
        translation = block
        if (!sub(/^.*<translation[^>]*>/, "", translation)) translation = ""
        sub(/<\/translation>.*$/, "", translation)
        first = source; sub(/\n.*/, "", first)
        gsub(/&apos;/, "\047", first); gsub(/&quot;/, "\"", first)
        gsub(/&lt;/, "<", first); gsub(/&gt;/, ">", first); gsub(/&amp;/, "\\&", first)
        if (block ~ /type="(vanished|obsolete)"/)
            print "translated, but no source has it: " first
        else if (block ~ /type="unfinished"/ || translation == "")
            print "untranslated: " first
        else if (markers(source) != markers(translation))
            print "not the same %N as the English text: " first
    }
' "$work/all.ts" >"$work/report"
if [ -s "$work/report" ]; then
    cat "$work/report" >&2
    exit 1
fi
echo "every message of quiz-file has a Russian translation"
