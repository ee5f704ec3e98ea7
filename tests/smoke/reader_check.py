#!/usr/bin/python3
"""Reads a program through AT-SPI, as a screen reader does, while X key events
drive it: after each step the focused object must have the role, name, parent's
name and checked state of its row. Where the focus enters an option, the
group's own focus event must come before the option's, so that a reader says
the question first.

Usage: reader_check.py APP SCENARIO [FOLDER]
  APP       the application's name on the accessibility bus (quiz, adder)
  SCENARIO  quiz | quiz-exit | review | quiz-name | quiz-time | adder; quiz,
            quiz-name and quiz-time write their question file into FOLDER,
            quiz-name and quiz-time also a quiz.ini (the student's name asked; a
            time limit); review answers quiz's file with quiz.ini's review on
Exits 1 with a message on the first step that fails."""

import os
import subprocess
import sys
import time

import pyatspi

from atspi_wait import application, wait_for, walk  # noqa: E402
RESULTS = "ВСЕ! Кол-во верных ответов 3, Кол-во неверных ответов 1, Ваша оценка 4"

# keys (xdotool key, or "type:TEXT"), then the focused object after them:
# role, name, parent's name, checked (None: not a checkable object), and
# whether the focus has just entered the options from outside them.
QUIZ = [
    # keys                                       role            name          parent      checked entered
    ([],                                         "push button",  "СТАРТ",      "",         None,   False),
    (["alt", "Right", "Right", "Return", "Return"],
                                                 "radio button", "a1",         "Вопрос 1", False,  True),
    (["Down"],                                   "radio button", "b1",         "Вопрос 1", True,   False),
    (["Tab"],                                    "push button",  "Далее>>",    "",         None,   False),
    (["Return"],                                 "radio button", "a2",         "Вопрос 2", False,  True),
    (["3"],                                      "radio button", "c2",         "Вопрос 2", True,   False),
    (["shift+Tab"],                              "push button",  "выход",      "",         None,   False),
    (["shift+Tab"],                              "push button",  "Дальше  >>", "",         None,   False),
    (["Return"],                                 "radio button", "a3",         "Вопрос 3", False,  True),
    (["space"],                                  "radio button", "a3",         "Вопрос 3", True,   False),
    (["Tab"],                                    "push button",  "Дальше  >>", "",         None,   False),
    (["Return"],                                 "radio button", "a4",         "Вопрос 4", False,  True),
    (["Up"],                                     "radio button", "d4",         "Вопрос 4", True,   False),
    (["Tab"],                                    "push button",  "Дальше  >>", "",         None,   False),
    (["Return"],                                 "panel",        RESULTS,      "",         None,   False),
]

# After the error box has closed: the focus is back on the results; Tab goes to
# the main button and the exit button on the results panel, and round to the
# results again; Return presses the exit button.
QUIZ_EXIT = [
    ([],                                         "panel",        RESULTS,      "",         None,   False),
    (["Tab"],                                    "push button",  "ВСЕ!",       RESULTS,    None,   False),
    (["Tab"],                                    "push button",  "выход",      RESULTS,    None,   False),
    (["Tab"],                                    "panel",        RESULTS,      "",         None,   False),
    (["shift+Tab"],                              "push button",  "выход",      RESULTS,    None,   False),
]

# With quiz.ini's review: one mistake, on the fourth question asked. Question
# 2 has a picture with a description, question 3 one without (reader_smoke.sh
# puts them beside the file).
REVIEW_ENTRY = "Вопрос 4. Вопрос 4\nВаш ответ: a4\nВерный ответ: b4"
REVIEW_RESULTS = "ВСЕ! Кол-во верных ответов 3, Кол-во неверных ответов 1, Ваша оценка 4"
REVIEW = [
    # keys                                       role            name          parent      checked entered
    (["alt", "Right", "Right", "Return", "Return"],
                                                 "radio button", "a1",         "Вопрос 1", False,  True),
    (["2", "Tab", "Return"],                     "radio button", "a2",         "Вопрос 2", False,  True),
    (["3", "Tab", "Return"],                     "radio button", "a3",         "Вопрос 3", False,  True),
    (["1", "Tab", "Return"],                     "radio button", "a4",         "Вопрос 4", False,  True),
    (["1", "Tab", "Return"],                     "list item",    REVIEW_ENTRY, "Вопросы с ошибками", None, False),
]
# The picture of each question: the image's name and description, and what
# the question says of it.
PICTURE_DESCRIPTION = "Три круга: красный, зелёный и синий."
PICTURES = {
    # question    image's name              its description         the question's description
    "Вопрос 2": (PICTURE_DESCRIPTION,       PICTURE_DESCRIPTION,    "Рисунок: " + PICTURE_DESCRIPTION),
    "Вопрос 3": ("рисунок без описания",    "",                     "Рисунок без описания"),
}
# Closing the review reads the results.
REVIEW_CLOSED = [
    (["Escape"],                                 "panel",        REVIEW_RESULTS, "",       None,   False),
]

ADDER = [
    ([],                                         "push button",  "Сложить",      "",       None,   False),
    (["Tab"],                                    "text",         "Первое число", "",       None,   False),
    (["type:2", "Tab"],                          "text",         "Второе число", "",       None,   False),
    (["type:3", "Tab"],                          "push button",  "Сложить",      "",       None,   False),
    (["Return"],                                 "panel",        "    5.00",     "",       None,   False),
]

# Each result's caption labels it, and it is labelled by its caption.
QUIZ_LABELS = [
    # caption                     labels the text
    ("Кол-во верных ответов",     "3"),
    ("Кол-во неверных ответов",   "1"),
    ("Ваша оценка",               "4"),
]
ADDER_LABELS = [("результат равен", "    5.00")]

# Four questions, answers 2, 3, 1, 2; options a to d.
QUESTIONS = "4\r\n" + "".join(
    f"Вопрос {q}\r\na{q}\r\nb{q}\r\nc{q}\r\nd{q}\r\notvet\r\n{answer}\r\n"
    for q, answer in ((1, 2), (2, 3), (3, 1), (4, 2)))


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


focus_events = []


notices = []


def on_showing(event):
    if event.detail1 == 1 and event.source.getRoleName() == "notification":
        notices.append(event.source.name)


def on_focus(event):
    if event.detail1 == 1:
        focus_events.append((event.source.getRoleName(), event.source.name))


def focused(app):
    """The deepest object of the application in the focused state."""
    found = None
    for node in walk(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            found = node
    return found


def describe(node):
    if node is None:
        return None
    checked = None
    if node.getRoleName() == "radio button":
        checked = node.getState().contains(pyatspi.STATE_CHECKED)
    parent = node.parent.name if node.parent is not None else None
    return (node.getRoleName(), node.name, parent, checked)


def press(keys):
    for key in keys:
        if key.startswith("type:"):
            subprocess.run(["xdotool", "type", "--delay", "30", key[5:]], check=True)
        else:
            subprocess.run(["xdotool", "key", "--delay", "50", key], check=True)


def run_steps(app_name, steps):
    app = wait_for(lambda: application(app_name), 10)
    if app is None:
        fail(f"{app_name} is not on the accessibility bus")
    for keys, role, name, parent, checked, entered in steps:
        expected = (role, name, parent, checked)
        focus_events.clear()
        press(keys)
        shown = wait_for(lambda: describe(focused(app)) == expected and describe(focused(app)), 10)
        if not shown:
            fail(f"after {keys or 'the start'} the focus is on {describe(focused(app))}, "
                 f"not {expected}")
        if role == "radio button":
            # Options a to d: each says its place among the four.
            node = focused(app)
            place = f"{'abcd'.index(name[0]) + 1} из 4"
            if node.description != place:
                fail(f"the option {name} says {node.description!r}, not {place!r}")
        # Where the focus moved, the last focus event is this object's: the
        # one that a reader says last.
        if not wait_for(lambda: not focus_events or focus_events[-1] == (role, name), 5):
            fail(f"after {keys or 'the start'} the last focus event is "
                 f"{focus_events[-1:] or 'none'}, not {(role, name)}")
        if entered:
            option = (role, name)
            group = ("panel", parent)
            if not wait_for(lambda: option in focus_events, 5):
                fail(f"no focus event for the option {name}: {focus_events}")
            at = focus_events.index(option)
            if group not in focus_events[:at]:
                fail(f"the question {parent} had no focus event before its option {name}: "
                     f"{focus_events}")
    return app


def check_picture(app, question):
    """The question's picture is an image, not inside the photograph, named and
    described as PICTURES says, and the question says so."""
    name, description, about = PICTURES[question]
    images = [n for n in walk(app) if n.getRoleName() == "image" and n.name != "Зимний лес"
              and n.getState().contains(pyatspi.STATE_SHOWING)]
    if [(n.name, n.description) for n in images] != [(name, description)]:
        fail(f"on {question} the pictures are {[(n.name, n.description) for n in images]}, "
             f"not [{(name, description)}]")
    if images[0].parent.getRoleName() == "image":
        fail(f"the picture of {question} stands inside the photograph")
    group = next(n for n in walk(app) if n.getRoleName() == "panel" and n.name == question)
    if group.description != about:
        fail(f"{question} says {group.description!r} of its picture, not {about!r}")


def check_labels(app, labels):
    for caption, text in labels:
        label = next((n for n in walk(app) if n.getRoleName() == "label" and n.name == caption),
                     None)
        if label is None:
            fail(f"no label {caption}")
        targets = [r.getTarget(0) for r in label.getRelationSet()
                   if r.getRelationType() == pyatspi.RELATION_LABEL_FOR]
        if [t.name for t in targets] != [text]:
            fail(f"{caption} labels {[t.name for t in targets]}, not [{text!r}]")
        back = [r.getTarget(0).name for r in targets[0].getRelationSet()
                if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        if back != [caption]:
            fail(f"{text!r} is labelled by {back}, not [{caption!r}]")


def check_time_notices(app_name):
    """A test of six seconds: the time left and the time up come as notices
    that a reader hears while the focus stays where the student works; the
    results that take the focus begin with the time up."""
    app = wait_for(lambda: application(app_name), 10)
    if app is None:
        fail(f"{app_name} is not on the accessibility bus")
    press(["alt", "Right", "Right", "Return", "Return"])
    left = wait_for(lambda: next((n for n in notices if n.startswith("До конца теста осталось ")),
                                 None), 20)
    if not left:
        fail(f"no notice of the time left: {notices}")
    if describe(focused(app))[0] != "radio button":
        fail(f"the notice of the time left moved the focus to {describe(focused(app))}")
    if not wait_for(lambda: "Время вышло." in notices, 20):
        fail(f"no notice of the time up: {notices}")
    results = wait_for(lambda: describe(focused(app)), 10)
    if results is None or results[0] != "panel" or not results[1].startswith("Время вышло. ВСЕ!"):
        fail(f"after the time up the focus is on {results}, not on the results")


def check_name_notice(app_name):
    """The name dialog's OK with the class empty: a notice says so, and the
    focus goes to the class's box, which the reader describes the same way."""
    app = wait_for(lambda: application(app_name), 10)
    if app is None:
        fail(f"{app_name} is not on the accessibility bus")
    press(["alt", "Right", "Right", "Return", "Return"])
    name = ("text", "Фамилия и имя")
    if not wait_for(lambda: describe(focused(app))[:2] == name, 10):
        fail(f"the name dialog's focus is on {describe(focused(app))}, not on {name}")
    press(["type:Ivanov", "Return"])
    if not wait_for(lambda: "Введите класс." in notices, 10):
        fail(f"no notice of the empty class: {notices}")
    field = wait_for(lambda: focused(app) if describe(focused(app))[:2] == ("text", "Класс")
                     else None, 10)
    if field is None:
        fail(f"after OK the focus is on {describe(focused(app))}, not on the class's box")
    if field.description != "Введите класс.":
        fail(f"the class's box is described as {field.description!r}")
    press(["Escape"])


def main():
    app_name, scenario = sys.argv[1], sys.argv[2]
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    if scenario == "quiz":
        with open(os.path.join(sys.argv[3], "1.dat"), "wb") as file:
            file.write(QUESTIONS.encode("cp1251"))
        check_labels(run_steps(app_name, QUIZ), QUIZ_LABELS)
    elif scenario == "quiz-exit":
        run_steps(app_name, QUIZ_EXIT)
        press(["Return"])
    elif scenario == "review":
        for step in REVIEW:
            app = run_steps(app_name, [step])
            if step[3] in PICTURES:
                check_picture(app, step[3])
        run_steps(app_name, REVIEW_CLOSED)
        press(["alt+F4"])
    elif scenario == "quiz-name":
        pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
        with open(os.path.join(sys.argv[3], "1.dat"), "wb") as file:
            file.write(QUESTIONS.encode("cp1251"))
        with open(os.path.join(sys.argv[3], "quiz.ini"), "w", encoding="utf-8") as file:
            file.write("[test]\nask_name = true\n")
        check_name_notice(app_name)
    elif scenario == "quiz-time":
        pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
        with open(os.path.join(sys.argv[3], "1.dat"), "wb") as file:
            file.write(QUESTIONS.encode("cp1251"))
        with open(os.path.join(sys.argv[3], "quiz.ini"), "w", encoding="utf-8") as file:
            file.write("[test]\ntime_limit = 0.1\n")
        check_time_notices(app_name)
    elif scenario == "adder":
        check_labels(run_steps(app_name, ADDER), ADDER_LABELS)
    else:
        fail(f"unknown scenario {scenario}")


main()
