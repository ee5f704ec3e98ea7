#!/usr/bin/env bash
# Every message in a program's sources (quiz-file's unless NAME says) must have
# a Russian translation in its translations/NAME_ru.ts, with the same %1, %2... as its
# English text; and no translation is kept for a message that no source has
# any more. lupdate collects the sources' messages into a copy of the .ts
# file: a message it does not translate comes out unfinished.
# Usage: untranslated_messages.sh QT_BIN_DIR SOURCE_DIR [NAME]
set -euo pipefail
qt_bin=$1
sources=$2
name=${3:-quiz-file}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$sources/translations/${name}_ru.ts" "$work/all.ts"
"$qt_bin/lupdate" -silent -locations none -recursive "$sources" -ts "$work/all.ts" \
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
echo "every message of $name has a Russian translation"
