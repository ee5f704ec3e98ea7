#!/usr/bin/env python3
"""quiz-file results on a folder of result files with hard names: its CSV read
back by Python's csv module must give each attempt's fields, in the order the
attempts started; its HTML page must pass tidy and parse as XML, with a chart
of the grades and one of the questions, and load nothing from elsewhere.

Usage: results_formats.py QUIZ_FILE"""
import csv
import json
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from datetime import datetime
from pathlib import Path

SVG = "{http://www.w3.org/2000/svg}"
FIELDS = ["started", "student", "class", "subject", "file", "right", "wrong", "grade", "end",
          "host"]
# Each student's name, and the time the attempt started: the rows come out in
# the order of the times in UTC, whatever zone each one is written in.
STUDENTS = [
    ("Иванова Анна", "2026-12-25T09:15:00+03:00"),
    ('Smith, "Jr"', "2026-12-25T05:00:00Z"),
    ("=HYPERLINK(\"x\")", "2026-12-25T06:30:00+01:00"),
    ("two\nlines", "2026-12-25T06:10:00Z"),
    ("<b>bold</b> & co", "2026-12-24T23:59:59-07:00"),
]


def question(number, chosen):
    return {"number": number, "text": f"Вопрос {number}?", "options": ["один", "два", "три"],
            "order": [1, 2, 3], "chosen": chosen, "right_option": 2, "right": chosen == 2}


def attempt(index, student, started):
    questions = [question(1, 1 + index % 3), question(2, 2), question(3, None)]
    right = sum(q["right"] for q in questions)
    return {"student": student, "class": "7А, группа 2", "subject": "Информатика",
            "file": "1.dat", "file_sha256": "0" * 64, "started": started, "ended": started,
            "end": ["finished", "time", "closed"][index % 3], "host": f"pc-{index}",
            "user": "pupil", "right": right, "wrong": len(questions) - right,
            "grade": str(2 + index % 4), "settings": {}, "seed": index, "questions": questions}


def spreadsheet_safe(text):
    return "'" + text if text[:1] in ("=", "+", "-", "@", "\t", "\r") else text


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def check_csv(path, attempts):
    raw = path.read_bytes()
    if not raw.startswith(b"\xef\xbb\xbf") or not raw.endswith(b"\r\n"):
        fail("the CSV lacks its byte order mark or its final CR LF")
    with path.open(newline="", encoding="utf-8-sig") as table:
        rows = list(csv.reader(table, strict=True))
    order = sorted(attempts, key=lambda a: a["utc"])
    expected = [FIELDS] + [
        [a["started"], spreadsheet_safe(a["student"]), a["class"], a["subject"], a["file"],
         str(a["right"]), str(a["wrong"]), a["grade"], a["end"], a["host"]] for a in order]
    if rows != expected:
        fail(f"the CSV reads back as\n{rows}\ninstead of\n{expected}")


def check_html(path, attempts):
    tidy = subprocess.run(["tidy", "-errors", "-q", str(path)], capture_output=True, text=True)
    if tidy.returncode != 0:
        fail(f"tidy: status {tidy.returncode}\n{tidy.stderr}")
    lint = subprocess.run(["xmllint", "--noout", str(path)], capture_output=True, text=True)
    if lint.returncode != 0:
        fail(f"xmllint: {lint.stderr}")
    page = ElementTree.parse(path).getroot()
    charts = [element for element in page.iter() if element.tag == SVG + "svg"]
    if len(charts) != 2:
        fail(f"{len(charts)} charts instead of 2")
    grades = {a["grade"] for a in attempts}
    bars = [len(chart.findall(SVG + "rect")) for chart in charts]
    # The questions' chart has a background and a bar for each question answered right at all.
    if bars != [len(grades), 1 + 2]:
        fail(f"the charts have {bars} bars")
    text = path.read_text(encoding="utf-8")
    for mark in ("<script", "<link", "src=", "href=", "url("):
        if mark in text:
            fail(f"the page holds {mark}")
    for a in attempts:
        escaped = a["student"].replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
        if escaped.replace('"', "&quot;") not in text:
            fail(f"the page does not show {a['student']!r}")


def main():
    quiz_file = sys.argv[1]
    with tempfile.TemporaryDirectory(dir=".") as work:
        work = Path(work)
        results = work / "results"
        results.mkdir()
        attempts = []
        for index, (student, started) in enumerate(STUDENTS):
            data = attempt(index, student, started)
            (results / f"{index}.json").write_text(json.dumps(data, ensure_ascii=False),
                                                   encoding="utf-8")
            data["utc"] = datetime.fromisoformat(started.replace("Z", "+00:00"))
            attempts.append(data)
        (results / "broken.json").write_text('{"student": ', encoding="utf-8")
        table, page = work / "table.csv", work / "report.html"
        run = subprocess.run([quiz_file, "results", str(results), "--csv", str(table),
                              "--html", str(page)], capture_output=True, text=True)
        if run.returncode != 0 or "broken.json:1: warning: " not in run.stderr:
            fail(f"quiz-file results: status {run.returncode}\n{run.stderr}")
        check_csv(table, attempts)
        check_html(page, attempts)


main()
