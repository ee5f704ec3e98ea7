#!/usr/bin/env python3
"""quiz-file results on a folder of result files with hard names, in a Russian
locale and the Moscow time zone: its CSV read back by Python's csv module must
give each attempt's fields (Russian headers and values, times in the teacher's
zone with its offset, attempts grouped by student); LibreOffice Calc, importing
it with its CSV dialog's defaults in Russian, must find the same cells, none of
them a formula; its HTML page must pass tidy and parse as XML, with a chart of
the grades and one of the questions, and load nothing from elsewhere.

Usage: results_formats.py QUIZ_FILE"""
import csv
import json
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from datetime import datetime, timedelta, timezone
from pathlib import Path

SVG = "{http://www.w3.org/2000/svg}"
TABLE = "{urn:oasis:names:tc:opendocument:xmlns:table:1.0}"
TEXT = "{urn:oasis:names:tc:opendocument:xmlns:text:1.0}"
HEADERS = ["Начало", "Ученик", "Класс", "Попытка", "Предмет", "Файл", "Верно", "Неверно",
           "Оценка", "Окончание", "Компьютер", "Учётная запись", "Ответы", "Проверить"]
ENDS = {"finished": "пройден до конца", "time": "время вышло", "closed": "окно закрыто"}
MOSCOW = timezone(timedelta(hours=3))
# Each student's name, and the time the attempt started, in several zones.
# The names hold what could shift a column or start a formula when a
# spreadsheet splits on ";", "," or a tab.
STUDENTS = [
    ("Иванова Анна", "2026-12-25T09:15:00+03:00"),
    ('Smith, "Jr"', "2026-12-25T05:00:00Z"),
    ("=HYPERLINK(\"x\")", "2026-12-25T06:30:00+01:00"),
    ("Петров; =1+1", "2026-12-25T06:10:00Z"),
    ("Сидоров;=1+1,@SUM(2)", "2026-12-25T06:13:00Z"),
    ("tab\t-2+3", "2026-12-25T06:11:00Z"),
    ("two\nlines", "2026-12-25T06:12:00Z"),
    ("<b>bold</b> & co", "2026-12-24T23:59:59-07:00"),
    ("иванова анна", "2026-12-25T10:00:00+03:00"),
]


def question(number, chosen):
    return {"number": number, "text": f"Вопрос {number}?", "options": ["один", "два", "три"],
            "order": [1, 2, 3], "chosen": chosen, "right_option": 2, "right": chosen == 2}


def attempt(index, student, started):
    questions = [question(1, 1 + index % 3), question(2, 2), question(3, None)]
    right = sum(q["right"] for q in questions)
    end = ["finished", "time", "closed"][index % 3]
    percent = right * 100 // len(questions)
    grade = "" if end == "closed" else "5" if percent >= 90 else "4" if percent >= 74 else (
        "3" if percent >= 50 else "2")
    # Ended just now, as the file was written: the report flags a file changed long after.
    ended = datetime.now(timezone.utc).isoformat(timespec="seconds")
    return {"student": student, "class": "7А, группа 2", "subject": "Информатика",
            "file": "1.dat", "file_sha256": "0" * 64, "started": started, "ended": ended,
            "end": end, "host": f"pc-{index}", "user": login(),
            "right": right, "wrong": len(questions) - right, "grade": grade, "settings": {},
            "seed": index, "questions": questions}


def login():
    import pwd
    return pwd.getpwuid(os.geteuid()).pw_name


def shown(text):
    """As quiz-file writes a text where a terminal may show it."""
    return "".join(f"\\x{ord(c):02X}" if c != "\t" and (ord(c) < 0x20 or ord(c) == 0x7F)
                   else "\\t" if c == "\t" else c for c in text)


def spreadsheet_safe(text):
    text = shown(text)
    out = ""
    for i, c in enumerate(text):
        if c in "=+-@" and (i == 0 or text[i - 1] in ";,"):
            out += "'"
        out += c
    return out


def answers(a):
    marks = []
    for q in a["questions"]:
        mark = "\u2014" if q["chosen"] is None else f"{q['chosen']} " + ("\u2713" if q["right"]
                                                                         else "\u2717")
        marks.append(f"{q['number']}: {mark}")
    return ", ".join(marks)


def expected_rows(attempts):
    order = sorted(attempts, key=lambda a: (" ".join(a["student"].split()).casefold(), a["utc"]))
    counts = {}
    for a in attempts:
        key = " ".join(a["student"].split()).casefold()
        counts[key] = counts.get(key, 0) + 1
    seen = {}
    rows = []
    for a in order:
        key = " ".join(a["student"].split()).casefold()
        seen[key] = seen.get(key, 0) + 1
        repeat = "1" if counts[key] == 1 else f"{seen[key]} из {counts[key]}"
        check = "" if seen[key] == 1 else f"попытка {seen[key]} из {counts[key]} этого ученика по 1.dat"
        local = a["utc"].astimezone(MOSCOW).strftime("%d.%m.%Y %H:%M") + " +03:00"
        rows.append([local, spreadsheet_safe(a["student"]), a["class"], repeat, a["subject"],
                     a["file"], str(a["right"]), str(a["wrong"]), a["grade"], ENDS[a["end"]],
                     a["host"], login(), answers(a), check])
    return rows


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def check_csv(path, attempts):
    raw = path.read_bytes()
    if not raw.startswith(b"\xef\xbb\xbf") or not raw.endswith(b"\r\n"):
        fail("the CSV lacks its byte order mark or its final CR LF")
    for line in raw[3:].split(b"\r\n")[:-1]:
        if not (line.startswith(b'"') and line.endswith(b'"')):
            fail(f"a field is not quoted in {line!r}")
    with path.open(newline="", encoding="utf-8-sig") as table:
        rows = list(csv.reader(table, strict=True))
    expected = [HEADERS] + expected_rows(attempts)
    if rows != expected:
        fail(f"the CSV reads back as\n{rows}\ninstead of\n{expected}")
    return expected


def check_in_libreoffice(path, expected, work):
    """One headless run of LibreOffice Calc, in a profile of its own, imports
    the CSV with its CSV dialog's defaults (the separators ",", ";" and tab, the
    quote '"', from line 1) in Russian (language 1049) as UTF-8, and with
    formulas evaluated, as its own headless default and its clipboard import
    do: the worst case. The cells, written out as flat ODS, must be the CSV's."""
    soffice = shutil.which("soffice")
    if soffice is None:
        fail("LibreOffice (soffice) is not installed: run setup.sh")
    options = "44/59/9,34,76,1,,1049,false,false,false,false,false,-1,true"
    run = subprocess.run([soffice, f"-env:UserInstallation={(work / 'profile').as_uri()}",
                          "--headless", "--norestore", f"--infilter=CSV:{options}",
                          "--convert-to", "fods", "--outdir", str(work / "calc"), str(path)],
                         capture_output=True, text=True, timeout=240)
    sheet = work / "calc" / (path.stem + ".fods")
    if run.returncode != 0 or not sheet.exists():
        fail(f"LibreOffice: status {run.returncode}\n{run.stdout}{run.stderr}")
    cells = []
    for row in ElementTree.parse(sheet).getroot().iter(TABLE + "table-row"):
        values = []
        for cell in row.findall(TABLE + "table-cell"):
            if cell.get(TABLE + "formula") is not None:
                fail(f"LibreOffice made a formula of {cell.get(TABLE + 'formula')!r}")
            repeat = int(cell.get(TABLE + "number-columns-repeated", "1"))
            paragraphs = []
            for p in cell.findall(TEXT + "p"):
                text = p.text or ""
                for part in p:
                    text += {TEXT + "tab": "\t", TEXT + "s": " " * int(
                        part.get(TEXT + "c", "1"))}.get(part.tag, "".join(part.itertext()))
                    text += part.tail or ""
                paragraphs.append(text)
            values += ["\n".join(paragraphs)] * min(repeat, 64)
        while values and values[-1] == "":
            values.pop()
        if values:
            cells.append(values)
    # An empty last column reads as no cell at all.
    padded = [row + [""] * (len(HEADERS) - len(row)) for row in cells]
    if padded != expected:
        fail(f"LibreOffice reads the CSV as\n{cells}\ninstead of\n{expected}")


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
    if any(int(chart.get("width")) > 1216 for chart in charts):
        fail("a chart is wider than the page")
    grades = {a["grade"] for a in attempts}
    bars = [len(chart.findall(SVG + "rect")) for chart in charts]
    # The questions' chart has a background and a bar for each question answered right at all.
    if bars != [len(grades), 1 + 2]:
        fail(f"the charts have {bars} bars")
    text = path.read_text(encoding="utf-8")
    for mark in ("<script", "<link", "src=", "url("):
        if mark in text:
            fail(f"the page holds {mark}")
    if "max-width: 1216px" not in text:
        fail("the page is not bounded to 1280 pixels")
    for a in attempts:
        escaped = a["student"].replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
        if escaped.replace('"', "&quot;") not in text:
            fail(f"the page does not show {a['student']!r}")


def main():
    quiz_file = sys.argv[1]
    with tempfile.TemporaryDirectory(dir=".") as work:
        work = Path(work).resolve()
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
        environment = {name: value for name, value in os.environ.items()
                       if not name.startswith("LC_") and name not in ("LANG", "LANGUAGE")}
        environment.update(LANG="ru_RU.UTF-8", TZ="Europe/Moscow")
        run = subprocess.run([quiz_file, "results", str(results), "--csv", str(table),
                              "--html", str(page)], capture_output=True, text=True,
                             env=environment)
        if run.returncode != 0 or "broken.json:1: warning: " not in run.stderr:
            fail(f"quiz-file results: status {run.returncode}\n{run.stderr}")
        expected = check_csv(table, attempts)
        check_in_libreoffice(table, expected, work)
        check_html(page, attempts)


main()
