"""Durability: quiz-server killed with SIGKILL at random moments during a
scripted lesson; after each restart every answer that got its reply is there,
no attempt is duplicated, and the students continue to the end.

    python3 durability_test.py QUIZ_SERVER [--postgres] [RUNS]

With --postgres (under with_postgres.sh) two servers serve the lesson from one
database, requests alternate between them, and one of them is killed."""

import http.client
import json
import os
import random
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serverlib  # noqa: E402

STUDENTS = 40
QUESTIONS = 20
# Twenty questions of two options; the first is right.
QUESTION_FILE = f"{QUESTIONS}\n" + "".join(
    f"Вопрос {n}?\nДа {n}\nНет {n}\notvet\n1\n" for n in range(1, QUESTIONS + 1))


class Student:
    def __init__(self, number):
        self.name = f"Ученик {number:02d}"
        self.attempt = None  # the reply to POST /attempts, once got
        self.begun = 0       # attempts asked for, replied or not
        self.confirmed = []  # the options whose answers got their reply
        self.rng = random.Random(number)

    def done(self):
        return self.attempt is not None and len(self.confirmed) == QUESTIONS


class Counter:
    def __init__(self):
        self.value = 0
        self.changed = threading.Condition()

    def add(self):
        with self.changed:
            self.value += 1
            self.changed.notify_all()

    def wait_for(self, value, timeout):
        with self.changed:
            self.changed.wait_for(lambda: self.value >= value, timeout)


def play(students, clients, code, stop, counter=None):
    """Round-robin over the students, one request each, alternating clients,
    until a request fails (the server was killed) or all are done."""
    turn = 0
    while not stop.is_set():
        pending = [s for s in students if not s.done()]
        if not pending:
            return
        for student in pending:
            client = clients[turn % len(clients)]
            turn += 1
            if counter:
                counter.add()
            try:
                step(student, client, code)
            except (OSError, http.client.HTTPException):
                return


def step(student, client, code):
    if student.attempt is None:
        student.begun += 1
        status, body = client.request("POST", "/api/v1/attempts", {
            "subject": "1.dat", "code": code, "student": student.name, "class": "9А"})
        assert status == 201, (status, body)
        student.attempt = body
        return
    a = student.attempt
    place = len(student.confirmed) + 1
    option = student.rng.randint(1, 2)
    status, body = client.request("POST", f"/api/v1/attempts/{a['attempt']}/answers",
                                  {"place": place, "option": option}, a["token"])
    assert status == 200, (status, body)
    student.confirmed.append(option)


def check(students, client, key):
    """Every confirmed answer is stored; no attempt is there twice; a student
    whose answer was lost in the kill repeats it (the same reply or 409)."""
    status, lesson = client.request("GET", "/api/v1/lesson", token=key)
    assert status == 200, lesson
    listed = {}
    for entry in lesson["attempts"]:
        assert entry["attempt"] not in listed, "an attempt is listed twice"
        listed[entry["attempt"]] = entry
    by_name = {}
    for entry in lesson["attempts"]:
        by_name.setdefault(entry["student"], []).append(entry)
    for student in students:
        mine = by_name.get(student.name, [])
        # One attempt per begin asked for at most; one per begin replied at least.
        assert len(mine) <= student.begun, (student.name, len(mine), student.begun)
        if student.attempt is None:
            continue
        entry = listed[student.attempt["attempt"]]
        stored = entry["place"] - 1 if entry["state"] == "answering" else entry["of"]
        # An answer sent but not replied to may be stored: at most one more.
        assert len(student.confirmed) <= stored <= len(student.confirmed) + 1, \
            (student.name, student.confirmed, entry)
        if stored > len(student.confirmed):
            # Its reply was lost: sent again, it gets its reply, as a retry does.
            a = student.attempt
            place = len(student.confirmed) + 1
            for option in (1, 2):
                status, body = client.request("POST", f"/api/v1/attempts/{a['attempt']}/answers",
                                              {"place": place, "option": option}, a["token"])
                if status == 200:
                    student.confirmed.append(option)
                    break
                assert status == 409, (status, body)
            assert len(student.confirmed) == place


def main():
    program = sys.argv[1]
    postgres = "--postgres" in sys.argv
    runs = int(([a for a in sys.argv[2:] if a.isdigit()] or ["20"])[0])
    database = []
    if postgres:
        url = os.environ.get("QUIZ_TEST_POSTGRES")
        if not url:
            print("skipped: no PostgreSQL cluster (run under tests/server/with_postgres.sh)")
            return 77
        database = ["--database", url]
    killer = random.Random(20270102)
    with tempfile.TemporaryDirectory() as work:
        folder = serverlib.make_folder(os.path.join(work, "test"), "shuffle_options = true\n",
                                        QUESTION_FILE)
        students = [Student(n) for n in range(1, STUDENTS + 1)]
        limits = ["--rate-limit", "100000,100000", "--code", "424242"]
        servers = []
        for run in range(runs):
            if not servers:
                servers = [serverlib.Server(program, folder, os.path.join(work, f"data{n}"),
                                            *limits, *database)
                           for n in range(2 if postgres else 1)]
                # Every server of a lesson in one database takes its code and key.
                assert len({(s.code, s.teacher_key) for s in servers}) == 1
            clients = [s.client() for s in servers]
            stop = threading.Event()
            counter = Counter()
            player = threading.Thread(target=play,
                                      args=(students, clients, "424242", stop, counter))
            player.start()
            # A random moment of the lesson: some dozens of requests in, while
            # the player goes on sending.
            counter.wait_for(killer.randint(5, 60), 60)
            victim = servers[0]
            victim.kill()
            player.join(60)
            stop.set()
            assert not player.is_alive()
            for c in clients:
                c.close()
            # A killed server is started again; with PostgreSQL the other kept serving.
            servers[0] = serverlib.Server(program, folder, os.path.join(work, "data0"), *limits,
                                          *database)
            checker = servers[-1].client()
            check(students, checker, servers[-1].teacher_key)
            checker.close()
            done = sum(s.done() for s in students)
            print(f"run {run + 1}: {done} of {STUDENTS} students done, "
                  f"{sum(len(s.confirmed) for s in students)} answers confirmed")
        # The students continue to their end.
        clients = [s.client() for s in servers]
        play(students, clients, "424242", threading.Event())
        assert all(s.done() for s in students)
        check(students, clients[0], servers[0].teacher_key)
        # One result file for each attempt, with the answers confirmed.
        # A result whose writer was killed is written by a server's next round,
        # at once with SQLite, once the claim is old with PostgreSQL's servers.
        results = os.path.join(folder, "results")
        deadline = time.monotonic() + 120
        while len(os.listdir(results)) < STUDENTS and time.monotonic() < deadline:
            time.sleep(0.2)
        records = []
        for name in os.listdir(results):
            with open(os.path.join(results, name), encoding="utf-8") as f:
                records.append(json.load(f))
        assert len(records) == STUDENTS, len(records)
        for student in students:
            mine = [r for r in records if r["student"] == student.name]
            assert len(mine) == 1, (student.name, len(mine))
            shown = [q["order"].index(q["chosen"]) + 1 if q["chosen"] else 0
                     for q in mine[0]["questions"]]
            assert shown == student.confirmed, (student.name, shown, student.confirmed)
        for c in clients:
            c.close()
        for s in servers:
            assert s.stop() == 0
    print("every confirmed answer survived; no attempt was duplicated")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    finally:
        # No server outlives a failed run.
        for server in serverlib.Server.started:
            if server.process.poll() is None:
                server.process.kill()
                server.process.wait()
