#!/usr/bin/python3
"""Reads quiz-teacher through AT-SPI, as a screen reader does, while X key
events drive it: its four tabs by name; Tab until the focus is on a right
option's button of the first question; an arrow key makes the next option the
right one; Ctrl+S saves; Ctrl+Tab, Ctrl+PageDown and back move between the
tabs. Prints the number of the option the window then shows
as right for question 1, and how many findings it shows for that question.

On «Урок» it watches the results folder from the keyboard and writes a result
file into it, which must come in as a row; then it starts a lesson on
quiz-server on any free port, reads the address and the class code from the
board, begins an attempt through the protocol (tests/server/serverlib.py),
which must come in as a row answering, and ends the lesson, which closes it.

Usage: teacher_check.py TITLE RESULTS
  TITLE    the window's title once saved
  RESULTS  the results folder that the test folder's quiz.ini names
Exits 1 with a message on the first step that fails."""

import getpass
import json
import os
import re
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "server"))
import serverlib  # noqa: E402

from atspi_wait import SLOWDOWN, application, pump, wait_for, walk  # noqa: E402
TABS = ["Вопросы", "Настройки", "Урок", "Результаты"]
# A control of each tab, shown only while its tab is.
MARKERS = [
    # tab            role     name
    ("Вопросы",     "table", "Вопросы"),
    ("Настройки",   "text",  "Папка результатов"),
    ("Урок",        "table", "Приходящие результаты"),
    ("Результаты",  "table", "Попытки"),
]
RIGHT_BUTTON = re.compile(r"^Вариант (\d+) верный$")


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


# The object that gained the focus last, as a screen reader follows it.
last_focus = []


def on_focus(event):
    if event.detail1 == 1:
        last_focus[:] = [event.source]


def focused(app):
    return last_focus[0] if last_focus else None


def find(app, role, name):
    return next((n for n in walk(app) if n.getRoleName() == role and n.name == name), None)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "50", *keys], check=True)


def right_shown(app):
    """The right option of question 1 as the list of questions shows it."""
    table = find(app, "table", "Вопросы")
    if table is None:
        return None
    cell = table.queryTable().getAccessibleAt(0, 2)
    match = re.match(r"^(\d+)\. ", cell.name or "")
    return int(match.group(1)) if match else None


STUDENT = "Смирнова Анна"
LESSON_STUDENT = "Орлов Пётр"


def sensitive(node):
    return node is not None and node.getState().contains(pyatspi.STATE_SENSITIVE)


def tab_to(app, role, name):
    """Tab until the control named (of the role, when given) has the focus."""
    for _ in range(30):
        node = focused(app)
        if node is not None and node.name == name and role in (None, node.getRoleName()):
            return node
        key("Tab")
        pump(0.3 * SLOWDOWN)
    fail(f"Tab never reached «{name}»")


def write_result(path):
    """A result file as the quiz writes one, under a temporary name first."""
    questions = [{"number": 1, "text": "Вопрос", "options": ["a", "b"], "order": [1, 2],
                  "chosen": 2, "right_option": 2, "right": True}]
    result = {"student": STUDENT, "class": "7А", "subject": "Информатика", "file": "1.dat",
              "file_sha256": "0" * 64, "started": "2027-01-02T10:00:00+03:00",
              "ended": "2027-01-02T10:05:00+03:00", "end": "finished", "host": "pc-1",
              "user": getpass.getuser(), "right": 1, "wrong": 0, "grade": "5",
              "settings": {}, "seed": 1, "questions": questions}
    temporary = os.path.join(os.path.dirname(path), ".writing")
    with open(temporary, "w", encoding="utf-8") as out:
        json.dump(result, out, ensure_ascii=False)
    os.rename(temporary, path)


def main():
    title = sys.argv[1]
    results = sys.argv[2]
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    app = wait_for(lambda: application("quiz-teacher"), 10)
    if app is None:
        fail("quiz-teacher is not on the accessibility bus")
    tabs = wait_for(lambda: [n.name for n in walk(app) if n.getRoleName() == "page tab"], 10)
    if tabs != TABS:
        fail(f"the tabs are {tabs}, not {TABS}")
    was = wait_for(lambda: right_shown(app), 10)
    if was is None:
        fail("the list shows no right option for question 1")

    # Tab until a right option's button has the focus, then the arrow key
    # towards the next option (or the one before, from the last).
    seen = []
    for _ in range(40):
        node = focused(app)
        seen.append(node and (node.getRoleName(), node.name))
        if node is not None and node.getRoleName() == "radio button" and \
                RIGHT_BUTTON.match(node.name or ""):
            break
        key("Tab")
        pump(0.3 * SLOWDOWN)
    else:
        fail(f"Tab never reached an option's button; the focus went {seen}")
    buttons = [n for n in walk(app)
               if n.getRoleName() == "radio button" and RIGHT_BUTTON.match(n.name or "")]
    # The arrow keys move along the options and make the one reached right:
    # on to an option that was not right before.
    at = int(RIGHT_BUTTON.match(node.name).group(1))
    step = 1 if at < len(buttons) and not (at + 1 == was and at + 1 == len(buttons)) else -1
    expected = at
    while expected == at or expected == was:
        key("Down" if step > 0 else "Up")
        expected += step

        def now_right():
            node = focused(app)
            return (node is not None and node.getRoleName() == "radio button" and
                    node.name == f"Вариант {expected} верный" and
                    node.getState().contains(pyatspi.STATE_CHECKED))
        if not wait_for(now_right, 10):
            node = focused(app)
            fail(f"after the arrow key the focus is on {node and node.name}, "
                 f"not option {expected} checked")
    if wait_for(lambda: right_shown(app) == expected, 10) is not True:
        fail(f"the list shows option {right_shown(app)} right, not {expected}")

    key("ctrl+s")
    frame = next((n for n in walk(app) if n.getRoleName() == "frame"), None)
    if not wait_for(lambda: frame is not None and frame.name == title, 10):
        fail(f"after Ctrl+S the title is {frame and frame.name!r}, not {title!r}")
    findings = find(app, "list", "Что проверка находит в этом вопросе")
    if findings is None:
        fail("no list of the question's findings")
    # Ctrl+Tab and Ctrl+PageDown move on to the next tab, wherever the focus
    # is: the tab shown is the one whose own control shows.
    def shown_tab():
        return next((tab for tab, role, name in MARKERS
                     if (node := find(app, role, name)) is not None and
                     node.getState().contains(pyatspi.STATE_SHOWING)), None)
    for keys, tab in (("ctrl+Tab", "Настройки"), ("ctrl+Next", "Урок"),
                      ("ctrl+shift+Tab", "Настройки"), ("ctrl+Prior", "Вопросы")):
        key(keys)
        if not wait_for(lambda: shown_tab() == tab, 10):
            fail(f"after {keys} the tab {shown_tab()} shows, not {tab}")
    # «Урок»: the lesson started from the keyboard, and a result file that
    # comes into the results folder shows as a row.
    key("ctrl+Tab", "ctrl+Tab")
    if not wait_for(lambda: shown_tab() == "Урок", 10):
        fail(f"the tab {shown_tab()} shows, not Урок")
    tab_to(app, "push button", "Следить за папкой результатов")
    key("space")
    stop = find(app, "push button", "Закончить урок")
    if not wait_for(lambda: sensitive(stop), 10):
        fail("the results folder is not watched")
    write_result(os.path.join(results, "smoke.json"))
    arrivals = find(app, "table", "Приходящие результаты")

    def arrived():
        table = arrivals.queryTable()
        return table.nRows == 1 and table.getAccessibleAt(0, 1).name == STUDENT
    if not wait_for(arrived, 10):
        fail("the result file that came in is not a row of «Приходящие результаты»")
    tab_to(app, "push button", "Закончить урок")
    key("space")
    start = find(app, "push button", "Начать урок")
    if not wait_for(lambda: sensitive(start), 10):
        fail("the watching did not end")

    # The lesson on the server, on any free port (0), from the keyboard.
    tab_to(app, None, "Порт сервера")
    key("ctrl+a", "0", "Tab")
    tab_to(app, "push button", "Начать урок")
    key("space")
    board = find(app, "label", "Адрес и код класса для доски")
    ini = find(app, "label", "Строка для quiz.ini учеников")

    def announced():
        shown = board.description or ""
        line = ini.description or ""
        address = re.search(r"Адрес: \S+:(\d+)\s+Код класса: (\d{6})", shown)
        pin = re.search(r"server = \S+#([0-9a-f]{64})", line)
        return address and pin and (int(address.group(1)), address.group(2), pin.group(1))
    lesson = wait_for(announced, 60)
    if not lesson:
        fail(f"the board shows {board.description!r}, no address and code")
    port, code, fingerprint = lesson
    client = serverlib.Client("127.0.0.1", port, fingerprint)
    status, attempt = client.request("POST", "/api/v1/attempts", {
        "subject": "1.dat", "code": code, "student": LESSON_STUDENT, "class": "7А"})
    if status != 201:
        fail(f"the server refused the attempt: {status} {attempt}")
    students = find(app, "table", "Ученики на уроке")

    def row_state():
        table = students.queryTable()
        return next((table.getAccessibleAt(row, 5).name for row in range(table.nRows)
                     if table.getAccessibleAt(row, 0).name == LESSON_STUDENT), None)
    if wait_for(lambda: row_state() == "отвечает", 20) is not True:
        fail(f"the student's row is {row_state()!r} in «Ученики на уроке», not answering")
    tab_to(app, "push button", "Закончить урок")
    key("space")
    if wait_for(lambda: row_state() == "закрыто", 30) is not True:
        fail(f"after «Закончить урок» the student's row is {row_state()!r}, not closed")
    if not wait_for(lambda: sensitive(start), 30):
        fail("the server did not stop")
    client.close()
    print(expected, findings.childCount)


main()
