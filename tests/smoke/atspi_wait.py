"""What both AT-SPI readers of the smoke tests need: the main loop run while
waiting, and the desktop's applications and their objects walked."""
import os
import time

import pyatspi
from gi.repository import GLib

# A slower build (the sanitizers) waits this many times as long.
SLOWDOWN = int(os.environ.get("SMOKE_SLOWDOWN", "1"))


def pump(seconds):
    """Runs the main loop for up to that long, so that events come in."""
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
