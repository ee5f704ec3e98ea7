#!/usr/bin/env python3
"""result_file.py FOLDER QUESTION_FILE [FIELD=VALUE ...] [--chosen-place N|none]

Checks the one result file in FOLDER field by field: each FIELD=VALUE given
(VALUE as JSON, or as plain text when it is no JSON), and always that the file
agrees with itself and with the question file the smoke tests write (question N
is "Вопрос N" with the options "qN-1" to "qN-4", the right one (N % 4) + 1):
the counts and the grade recomputed from the questions, each option shown with
its own number. --chosen-place N: the student chose the option shown at place N
(from 1) of every question answered; none: no question was answered.
Prints the file's name; exits 1 with the reason on any mismatch."""
import datetime
import getpass
import hashlib
import json
import pathlib
import re
import socket
import sys


def fail(message):
    print(f"result file: {message}", file=sys.stderr)
    sys.exit(1)


def main():
    folder = pathlib.Path(sys.argv[1])
    question_file = pathlib.Path(sys.argv[2])
    args = sys.argv[3:]
    chosen_place = None
    if "--chosen-place" in args:
        at = args.index("--chosen-place")
        chosen_place = args[at + 1]
        del args[at:at + 2]
    files = sorted(folder.glob("*.json"))
    if len(files) != 1:
        fail(f"{len(files)} files in {folder}, not 1")
    record = json.loads(files[0].read_text(encoding="utf-8"))
    expected = {"student", "class", "subject", "file", "file_sha256", "started", "ended", "end",
                "host", "user", "right", "wrong", "grade", "settings", "seed", "questions"}
    if set(record) != expected:
        fail(f"fields {sorted(set(record) ^ expected)} differ")
    for pair in args:
        field, text = pair.split("=", 1)
        try:
            value = json.loads(text)
        except json.JSONDecodeError:
            value = text
        if record[field] != value:
            fail(f"{field} is {record[field]!r}, not {value!r}")

    if record["file"] != question_file.name:
        fail(f"file is {record['file']!r}")
    if record["file_sha256"] != hashlib.sha256(question_file.read_bytes()).hexdigest():
        fail("file_sha256 is not that of the question file")
    if record["host"] != socket.gethostname():
        fail(f"host is {record['host']!r}")
    if record["user"] != getpass.getuser():
        fail(f"user is {record['user']!r}")
    iso = r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d([+-]\d\d:\d\d|Z)"
    for field in ("started", "ended"):
        if not re.fullmatch(iso, record[field]):
            fail(f"{field} {record[field]!r} is not ISO 8601 with an offset")
    started = datetime.datetime.fromisoformat(record["started"].replace("Z", "+00:00"))
    ended = datetime.datetime.fromisoformat(record["ended"].replace("Z", "+00:00"))
    if ended < started:
        fail("it ended before it started")
    if not re.fullmatch(r"\d+", record["seed"]):
        fail(f"seed {record['seed']!r}")

    right = 0
    numbers = []
    for question in record["questions"]:
        number = question["number"]
        numbers.append(number)
        if question["text"] != f"Вопрос {number}":
            fail(f"question {number}'s text is {question['text']!r}")
        order = question["order"]
        if sorted(order) != [1, 2, 3, 4]:
            fail(f"question {number}'s order {order}")
        for text, option in zip(question["options"], order):
            if text != f"q{number}-{option}":
                fail(f"question {number} shows {text!r} as option {option}")
        if question["right_option"] != number % 4 + 1:
            fail(f"question {number}'s right option is {question['right_option']}")
        chosen = question["chosen"]
        if chosen_place == "none" and chosen is not None:
            fail(f"question {number} has an answer")
        if chosen_place not in (None, "none") and chosen != order[int(chosen_place) - 1]:
            fail(f"question {number}: chose {chosen}, not the option at place {chosen_place}")
        if question["right"] != (chosen == question["right_option"]):
            fail(f"question {number} is graded {question['right']}")
        right += question["right"]
    if len(set(numbers)) != len(numbers):
        fail(f"a question asked twice: {numbers}")
    if record["right"] != right or record["wrong"] != len(numbers) - right:
        fail(f"counts {record['right']}/{record['wrong']} for {right} right of {len(numbers)}")
    if record["end"] not in ("closed", "killed"):
        percent = right * 100 // len(numbers)
        grade = "5" if percent >= 90 else "4" if percent >= 74 else "3" if percent >= 50 else "2"
        if record["grade"] != grade:
            fail(f"grade {record['grade']!r} for {percent}%")
    elif record["grade"] != "":
        fail("an attempt that did not end has a grade")
    print(files[0].name)


main()
