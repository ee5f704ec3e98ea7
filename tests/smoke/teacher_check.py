#!/usr/bin/python3
"""Reads quiz-teacher through AT-SPI, as a screen reader does, while X key
events drive it: its four tabs by name; Tab until the focus is on a right
option's button of the first question; an arrow key makes the next option the
right one; Ctrl+S saves; Ctrl+Tab, Ctrl+PageDown and back move between the
tabs. Prints the number of the option the window then shows
as right for question 1, and how many findings it shows for that question.

On «Урок» it starts the lesson from the keyboard and writes a result file
into the results folder, which must come in as a row.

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
import time

import pyatspi
from gi.repository import GLib

SLOWDOWN = int(os.environ.get("SMOKE_SLOWDOWN", "1"))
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


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.02)


def wait_for(condition, seconds):
    end = time.monotonic() + seconds * SLOWDOWN
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        pump(0.1)
    return condition()


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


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
    for _ in range(20):
        node = focused(app)
        if node is not None and node.getRoleName() == "push button" and node.name == "Начать урок":
            break
        key("Tab")
        pump(0.3 * SLOWDOWN)
    else:
        fail("Tab never reached «Начать урок»")
    key("space")
    stop = find(app, "push button", "Закончить урок")
    if not wait_for(lambda: stop is not None and stop.getState().contains(pyatspi.STATE_SENSITIVE),
                    10):
        fail("the lesson did not start")
    write_result(os.path.join(results, "smoke.json"))
    arrivals = find(app, "table", "Приходящие результаты")

    def arrived():
        table = arrivals.queryTable()
        return table.nRows == 1 and table.getAccessibleAt(0, 1).name == STUDENT
    if not wait_for(arrived, 10):
        fail("the result file that came in is not a row of «Приходящие результаты»")
    print(expected, findings.childCount)


main()
