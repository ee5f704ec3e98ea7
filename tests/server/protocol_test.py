"""The protocol of quiz-server, endpoint by endpoint and error by error, on a
real server over HTTPS: python3 protocol_test.py QUIZ_SERVER QUIZ_FILE."""

import json
import os
import re
import signal
import socket
import sqlite3
import ssl
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serverlib  # noqa: E402

PROGRAM = QUIZ_FILE = None
CYRILLIC = re.compile("[а-яА-ЯёЁ]")


class Lesson(unittest.TestCase):
    """One server for the whole table; each row runs against a fresh attempt."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.folder = serverlib.make_folder(os.path.join(cls.work.name, "test"),
                                           "ask_name = true\nreview = true\n")
        # The second question's picture; the server sends its bytes as they are.
        cls.picture = b"\x89PNG\r\n\x1a\n picture of question two"
        with open(os.path.join(cls.folder, "1-2.png"), "wb") as f:
            f.write(cls.picture)
        cls.data = os.path.join(cls.work.name, "data")
        cls.server = serverlib.Server(PROGRAM, cls.folder, cls.data, "--code", "123456",
                                       "--rate-limit", "1000,1000")
        cls.client = cls.server.client()

    @classmethod
    def tearDownClass(cls):
        cls.client.close()
        status = cls.server.stop()
        cls.work.cleanup()
        assert status == 0, status

    def begin(self, student="Иванов Иван"):
        status, body = self.client.request("POST", "/api/v1/attempts", {
            "subject": "1.dat", "code": "123456", "student": student, "class": "5А"})
        self.assertEqual(status, 201, body)
        return body

    def answer(self, attempt, place, option):
        return self.client.request("POST", f"/api/v1/attempts/{attempt['attempt']}/answers",
                                   {"place": place, "option": option}, attempt["token"])

    def test_begin_reply_has_the_protocols_fields(self):
        body = self.begin()
        self.assertEqual(set(body), {"attempt", "token", "questions", "time_limit_seconds",
                                     "review"})
        self.assertEqual(body["questions"], 3)
        self.assertIsNone(body["time_limit_seconds"])
        self.assertTrue(body["review"])
        self.assertRegex(body["token"], "^[0-9a-f]{32}$")

    def test_each_bad_request_is_refused_with_its_status_and_a_russian_error(self):
        a = self.begin()
        self.assertEqual(self.answer(a, 1, 2)[0], 200)
        ident, token = a["attempt"], a["token"]
        key = self.server.teacher_key
        good = {"subject": "1.dat", "code": "123456", "student": "Пётр", "class": "5А"}
        big = json.dumps(dict(good, student="я" * 40000)).encode()
        cases = [
            # method  path                                      body / raw                            token  status
            ("POST", "/api/v1/attempts",                     dict(good, code="000000"),             None,  403),
            ("POST", "/api/v1/attempts",                     b"{",                                  None,  400),
            ("POST", "/api/v1/attempts",                     b"[]",                                 None,  400),
            ("POST", "/api/v1/attempts",                     dict(good, extra=1),                   None,  400),
            ("POST", "/api/v1/attempts",                     dict(good, subject=1),                 None,  400),
            ("POST", "/api/v1/attempts",                     {"subject": "1.dat"},                  None,  400),
            ("POST", "/api/v1/attempts",                     dict(good, student=" "),               None,  400),
            ("POST", "/api/v1/attempts",                     dict(good, subject="3.dat"),           None,  404),
            ("POST", "/api/v1/attempts",                     big,                                   None,  413),
            ("GET",  f"/api/v1/attempts/{ident}/question",   None,                                  None,  403),
            ("GET",  f"/api/v1/attempts/{ident}/question",   None,                                  key,   403),
            ("GET",  f"/api/v1/attempts/{ident + 1}/question", None,                                token, 404),
            ("GET",  "/api/v1/attempts/abc/question",        None,                                  token, 404),
            ("POST", f"/api/v1/attempts/{ident}/answers",    {"place": 3, "option": 1},             token, 409),
            ("POST", f"/api/v1/attempts/{ident}/answers",    {"place": 1, "option": 3},             token, 409),
            ("POST", f"/api/v1/attempts/{ident}/answers",    {"place": 2, "option": 1.5},           token, 400),
            ("POST", f"/api/v1/attempts/{ident}/answers",    {"place": 2, "option": "1"},           token, 400),
            ("POST", f"/api/v1/attempts/{ident}/answers",    {"place": 2},                          token, 400),
            ("POST", f"/api/v1/attempts/{ident}/answers",    {"place": 2, "option": 9},             token, 400),
            ("GET",  f"/api/v1/attempts/{ident}/result",     None,                                  token, 409),
            ("GET",  "/api/v1/lesson",                       None,                                  token, 403),
            ("POST", "/api/v1/lesson/end",                   {},                                    None,  403),
            ("POST", "/api/v1/lesson/end",                   {"now": True},                         key,   400),
            ("GET",  "/api/v1/nothing",                      None,                                  None,  404),
        ]
        for method, path, body, auth, expected in cases:
            with self.subTest(method=method, path=path, body=str(body)[:60]):
                raw = body if isinstance(body, bytes) else None
                status, reply = self.client.request(method, path, None if raw else body, auth,
                                                    raw=raw)
                self.assertEqual(status, expected, reply)
                self.assertEqual(set(reply), {"error"})
                self.assertRegex(reply["error"], CYRILLIC)
        # Nothing of it was stored: the attempt is where it was, no attempt was added.
        status, question = self.client.request("GET", f"/api/v1/attempts/{ident}/question",
                                               token=token)
        self.assertEqual(question["place"], 2)
        names = [x["student"] for x in self.lesson()["attempts"]]
        self.assertNotIn("Пётр", names)

    def lesson(self):
        status, body = self.client.request("GET", "/api/v1/lesson", token=self.server.teacher_key)
        self.assertEqual(status, 200)
        return body

    def test_a_whole_attempt_over_the_protocol(self):
        a = self.begin("Сидорова Анна")
        chosen = []
        for place in range(1, 4):
            status, q = self.client.request("GET", f"/api/v1/attempts/{a['attempt']}/question",
                                            token=a["token"])
            self.assertEqual(status, 200)
            self.assertEqual(set(q), {"place", "of", "text", "options", "picture",
                                      "seconds_left"})
            self.assertEqual((q["place"], q["of"]), (place, 3))
            picture = self.client.request("GET", f"/api/v1/attempts/{a['attempt']}/picture",
                                          token=a["token"], binary=True)
            if q["text"] == "Q two?":
                self.assertEqual(q["picture"], f"/api/v1/attempts/{a['attempt']}/picture")
                self.assertEqual(picture, (200, "image/png", self.picture))
            else:
                self.assertIsNone(q["picture"])
                self.assertEqual(picture[0], 404)
            # Right at places 1 and 3, wrong at 2.
            option = q["options"].index(serverlib.RIGHT[q["text"]]) + 1
            if place == 2:
                option = 3 - option
            chosen.append(option)
            status, reply = self.answer(a, place, option)
            self.assertEqual((status, reply), (200, {"saved": True,
                                                     "next": place + 1 if place < 3 else None}))
        self.assertEqual(self.answer(a, 3, chosen[2]), (200, {"saved": True, "next": None}))
        status, q = self.client.request("GET", f"/api/v1/attempts/{a['attempt']}/question",
                                        token=a["token"])
        self.assertEqual(status, 409)
        status, result = self.client.request("GET", f"/api/v1/attempts/{a['attempt']}/result",
                                             token=a["token"])
        self.assertEqual(status, 200)
        self.assertEqual({k: result[k] for k in ("right", "wrong", "grade", "end")},
                         {"right": 2, "wrong": 1, "grade": "3", "end": "finished"})
        self.assertEqual(result["review"],
                         [{"place": 2, "text": "Q two?", "chosen": "B2", "right": "B1"}])
        mine = [x for x in self.lesson()["attempts"] if x["attempt"] == a["attempt"]]
        self.assertEqual(len(mine), 1)
        self.assertEqual({k: mine[0][k] for k in ("student", "class", "subject", "state", "place",
                                                  "of", "right", "wrong", "grade")},
                         {"student": "Сидорова Анна", "class": "5А", "subject": "1.dat",
                          "state": "finished", "place": 3, "of": 3, "right": 2, "wrong": 1,
                          "grade": "3"})
        # The result file, which quiz-file reports unchanged: written once the
        # end is committed, beside the replies.
        results = os.path.join(self.folder, "results")
        deadline = time.monotonic() + 60
        while (not [f for f in os.listdir(results) if "сидорова" in f]
               and time.monotonic() < deadline):
            time.sleep(0.05)
        files = [f for f in os.listdir(results) if "сидорова" in f]
        self.assertEqual(len(files), 1)
        with open(os.path.join(results, files[0]), encoding="utf-8") as f:
            record = json.load(f)
        self.assertEqual((record["right"], record["wrong"], record["grade"]), (2, 1, "3"))
        self.assertEqual([q["chosen"] for q in record["questions"]], [2, 2, 4])
        report = subprocess.run([QUIZ_FILE, "results", results], capture_output=True, text=True,
                                env=dict(os.environ, LC_ALL="C.UTF-8"))
        self.assertEqual(report.returncode, 0, report.stderr)
        self.assertIn("Сидорова Анна", report.stdout)

    def test_no_reply_before_the_end_follows_the_right_option(self):
        """Each right option's text shows only among its own question's
        options, and a right and a wrong answer get the same reply."""
        right, wrong = self.begin("Верный"), self.begin("Неверный")
        for place in range(1, 4):
            replies = []
            for a, is_right in ((right, True), (wrong, False)):
                status, q = self.client.request(
                    "GET", f"/api/v1/attempts/{a['attempt']}/question", token=a["token"])
                text = json.dumps(q, ensure_ascii=False)
                for question, option in serverlib.RIGHT.items():
                    if question != q["text"]:
                        self.assertNotIn(option, text)
                index = q["options"].index(serverlib.RIGHT[q["text"]]) + 1
                # The picture's path names the attempt; whether there is one is compared.
                q["picture"] = q["picture"] is not None
                replies.append((q, self.answer(a, place, index if is_right else
                                               (1 if index != 1 else 2))))
            self.assertEqual(replies[0], replies[1])

    def test_the_lessons_end_closes_open_attempts(self):
        a = self.begin("Закрытый")
        self.assertEqual(self.answer(a, 1, 2)[0], 200)
        status, body = self.client.request("POST", "/api/v1/lesson/end", {},
                                           self.server.teacher_key)
        self.assertEqual(status, 200)
        status, result = self.client.request("GET", f"/api/v1/attempts/{a['attempt']}/result",
                                             token=a["token"])
        self.assertEqual((result["end"], result["right"], result["wrong"], result["grade"],
                          result["review"]), ("closed", 1, 0, None, None))
        self.assertEqual(self.answer(a, 2, 1)[0], 409)


class ServerProgram(unittest.TestCase):
    """The program around the protocol: its files, limits and signals."""

    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.folder = serverlib.make_folder(os.path.join(self.work.name, "test"),
                                            "time_limit = 0.05\n")
        self.data = os.path.join(self.work.name, "data")

    def tearDown(self):
        self.work.cleanup()

    def test_its_files_are_private_and_its_certificate_stays(self):
        server = serverlib.Server(PROGRAM, self.folder, self.data)
        first = (server.fingerprint, server.teacher_key, server.code)
        self.assertRegex(server.code, "^[0-9]{6}$")
        self.assertRegex(server.teacher_key, "^[0-9a-f]{32}$")
        self.assertRegex(server.fingerprint, "^[0-9a-f]{64}$")
        self.assertEqual(server.address, f"127.0.0.1:{server.port}#{server.fingerprint}")
        for name in ("key.pem", "teacher.key", "lesson.txt"):
            mode = stat.S_IMODE(os.stat(os.path.join(self.data, name)).st_mode)
            self.assertEqual(mode, 0o600, name)
        with open(os.path.join(self.data, "lesson.txt")) as f:
            self.assertIn(server.address, f.read())
        self.assertEqual(server.stop(), 0)
        self.assertIn("stopped", server.log())
        again = serverlib.Server(PROGRAM, self.folder, self.data, "--code", "000777")
        self.assertEqual((again.fingerprint, again.teacher_key, again.code),
                         (first[0], first[1], "000777"))
        self.assertEqual(again.stop(2), 0)  # SIGINT

    def test_another_certificate_is_refused_by_the_pinning_client(self):
        server = serverlib.Server(PROGRAM, self.folder, self.data)
        try:
            client = serverlib.Client(server.host, server.port, "0" * 64)
            with self.assertRaises(serverlib.WrongCertificate):
                client.request("GET", "/api/v1/lesson")
        finally:
            server.stop()

    def test_the_time_limit_is_the_servers(self):
        server = serverlib.Server(PROGRAM, self.folder, self.data)
        client = server.client()
        status, a = client.request("POST", "/api/v1/attempts", {"subject": "1.dat",
                                                                "code": server.code})
        self.assertEqual(a["time_limit_seconds"], 3)
        # The student's program vanished: the server ends the attempt at its time.
        results = os.path.join(self.folder, "results")
        deadline = time.monotonic() + 60
        while not os.listdir(results) and time.monotonic() < deadline:
            time.sleep(0.1)
        status, reply = client.request("POST", f"/api/v1/attempts/{a['attempt']}/answers",
                                       {"place": 1, "option": 1}, a["token"])
        self.assertEqual(status, 409)
        status, result = client.request("GET", f"/api/v1/attempts/{a['attempt']}/result",
                                        token=a["token"])
        self.assertEqual((result["end"], result["wrong"]), ("time", 3))
        self.assertEqual(len(os.listdir(results)), 1)
        client.close()
        server.stop()

    def test_rates_past_the_limits_are_refused(self):
        server = serverlib.Server(PROGRAM, self.folder, self.data, "--rate-limit", "2,3")
        client = server.client()
        statuses = [client.request("POST", "/api/v1/attempts",
                                   {"subject": "1.dat", "code": server.code})
                    for _ in range(10)]
        self.assertIn(429, [s for s, _ in statuses])
        refused = [body for s, body in statuses if s == 429][0]
        self.assertRegex(refused["error"], CYRILLIC)
        a = [body for s, body in statuses if s == 201][0]
        asked = [client.request("GET", f"/api/v1/attempts/{a['attempt']}/question",
                                token=a["token"])[0] for _ in range(15)]
        self.assertIn(429, asked)
        client.close()
        server.stop()

    def test_an_idle_connection_is_closed(self):
        server = serverlib.Server(PROGRAM, self.folder, self.data, "--idle-seconds", "1")
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
        context.check_hostname = False
        context.verify_mode = ssl.CERT_NONE
        with socket.create_connection((server.host, server.port), timeout=60) as raw:
            with context.wrap_socket(raw) as tls:
                self.assertEqual(tls.recv(1), b"")  # closed by the server, long before 60 s
        # It still serves the others.
        client = server.client()
        status, _ = client.request("GET", "/api/v1/lesson", token=server.teacher_key)
        self.assertEqual(status, 200)
        client.close()
        server.stop()

    def test_a_connection_that_sends_far_more_than_a_request_is_dropped(self):
        server = serverlib.Server(PROGRAM, self.folder, self.data)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
        context.check_hostname = False
        context.verify_mode = ssl.CERT_NONE
        dropped = False
        with socket.create_connection((server.host, server.port), timeout=60) as raw:
            with context.wrap_socket(raw) as tls:
                tls.sendall(b"POST /api/v1/attempts HTTP/1.1\r\nHost: x\r\n"
                            b"Content-Length: 100000000\r\n\r\n")
                try:
                    for _ in range(100):  # 100 MB at most; dropped after about 1 MiB
                        tls.sendall(b"x" * 1024 * 1024)
                    dropped = tls.recv(1) == b""
                except OSError:
                    dropped = True
        self.assertTrue(dropped)
        # It still serves the others.
        client = server.client()
        status, _ = client.request("GET", "/api/v1/lesson", token=server.teacher_key)
        self.assertEqual(status, 200)
        client.close()
        server.stop()

    def answer_at_once(self, server, students, stop=None):
        """Students each on a connection of its own, all answering at once:
        {attempt: [options whose reply said saved]}."""
        clients = [server.client() for _ in range(students)]
        attempts = [c.request("POST", "/api/v1/attempts", {"subject": "1.dat",
                                                           "code": server.code})[1]
                    for c in clients]
        saved = {a["attempt"]: [] for a in attempts}
        start = threading.Barrier(students)

        def play(client, a):
            start.wait()
            for place in range(1, a["questions"] + 1):
                option = 1 + (place + a["attempt"]) % 2
                try:
                    status, body = client.request(
                        "POST", f"/api/v1/attempts/{a['attempt']}/answers",
                        {"place": place, "option": option}, a["token"])
                except OSError:
                    return  # the server ended meanwhile
                if status != 200:
                    self.assertIsNotNone(stop, (status, body))
                    return
                saved[a["attempt"]].append(option)
                if stop is not None and place == 5:
                    stop.set()
            client.close()

        threads = [threading.Thread(target=play, args=(c, a)) for c, a in zip(clients, attempts)]
        for t in threads:
            t.start()
        return threads, saved

    def stored_answers(self):
        with sqlite3.connect(os.path.join(self.data, "lesson.sqlite")) as db:
            stored = {}
            for attempt, place, chosen in db.execute(
                    "SELECT attempt, place, chosen FROM answers ORDER BY attempt, place"):
                stored.setdefault(attempt, []).append(chosen)
            return stored

    def test_answers_sent_at_once_are_each_stored_before_their_reply(self):
        questions = "20\n" + "".join(f"Q{i}?\nA\nB\notvet\n1\n" for i in range(20))
        serverlib.make_folder(self.folder, questions=questions)
        os.remove(os.path.join(self.folder, "quiz.ini"))  # no time limit here
        server = serverlib.Server(PROGRAM, self.folder, self.data, "--rate-limit", "1000,1000")
        threads, saved = self.answer_at_once(server, 30)
        for t in threads:
            t.join(120)
        # Killed at once after the last reply: each answer that was said saved is there.
        server.kill()
        self.assertEqual(sum(len(options) for options in saved.values()), 30 * 20)
        self.assertEqual(self.stored_answers(), saved)
        # Ended by SIGTERM while they answer: queued answers are committed, not lost.
        server = serverlib.Server(PROGRAM, self.folder, self.data, "--rate-limit", "1000,1000")
        stop = threading.Event()
        threads, saved = self.answer_at_once(server, 30, stop)
        stop.wait(120)
        self.assertEqual(server.stop(), 0)
        for t in threads:
            t.join(120)
        stored = self.stored_answers()
        for attempt, options in saved.items():
            self.assertEqual(stored.get(attempt, [])[:len(options)], options)

    def test_a_commit_that_fails_is_a_russian_error_and_saves_nothing(self):
        os.remove(os.path.join(self.folder, "quiz.ini"))  # no time limit here
        server = serverlib.Server(PROGRAM, self.folder, self.data, "--rate-limit", "1000,1000")
        client = server.client()
        _, a = client.request("POST", "/api/v1/attempts", {"subject": "1.dat",
                                                           "code": server.code})
        answer = f"/api/v1/attempts/{a['attempt']}/answers"
        for place in (1, 2):
            self.assertEqual(client.request("POST", answer, {"place": place, "option": 1},
                                            a["token"])[0], 200)
        # A foreign key checked only at the commit, broken by every answer.
        with sqlite3.connect(os.path.join(self.data, "lesson.sqlite")) as db:
            db.execute("CREATE TABLE boom (ref BIGINT REFERENCES attempts (id) "
                       "DEFERRABLE INITIALLY DEFERRED)")
            db.execute("CREATE TRIGGER boom AFTER INSERT ON answers "
                       "BEGIN INSERT INTO boom VALUES (-1); END")
        # The last answer, which would end the attempt: refused, and no result file.
        status, body = client.request("POST", answer, {"place": 3, "option": 1}, a["token"])
        self.assertEqual(status, 503)
        self.assertRegex(body["error"], CYRILLIC)
        status, q = client.request("GET", f"/api/v1/attempts/{a['attempt']}/question",
                                   token=a["token"])
        self.assertEqual((status, q["place"]), (200, 3))
        results = os.path.join(self.folder, "results")
        self.assertEqual(os.listdir(results), [])
        with sqlite3.connect(os.path.join(self.data, "lesson.sqlite")) as db:
            db.execute("DROP TRIGGER boom")
        self.assertEqual(client.request("POST", answer, {"place": 3, "option": 2}, a["token"]),
                         (200, {"saved": True, "next": None}))
        deadline = time.monotonic() + 60
        while not os.listdir(results) and time.monotonic() < deadline:
            time.sleep(0.05)
        files = os.listdir(results)
        self.assertEqual(len(files), 1)
        with open(os.path.join(results, files[0]), encoding="utf-8") as f:
            chosen = [q["order"].index(q["chosen"]) + 1 for q in json.load(f)["questions"]]
        self.assertEqual(chosen, [1, 1, 2])
        client.close()
        self.assertEqual(server.stop(), 0)

    def test_a_client_gone_before_its_reply_leaves_the_others_served(self):
        server = serverlib.Server(PROGRAM, self.folder, self.data, "--rate-limit", "1000,1000")
        client = server.client()
        _, a = client.request("POST", "/api/v1/attempts", {"subject": "1.dat",
                                                           "code": server.code})
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
        context.check_hostname = False
        context.verify_mode = ssl.CERT_NONE
        body = b'{"place": 1, "option": 2}'
        for _ in range(20):
            with socket.create_connection((server.host, server.port), timeout=60) as raw:
                with context.wrap_socket(raw) as tls:
                    tls.sendall(f"POST /api/v1/attempts/{a['attempt']}/answers HTTP/1.1\r\n"
                                f"Host: x\r\nAuthorization: Bearer {a['token']}\r\n"
                                f"Content-Type: application/json\r\n"
                                f"Content-Length: {len(body)}\r\n\r\n".encode() + body)
        # The answer was taken once; the server serves on.
        self.assertEqual(client.request("POST", f"/api/v1/attempts/{a['attempt']}/answers",
                                        {"place": 1, "option": 2}, a["token"]),
                         (200, {"saved": True, "next": 2}))
        client.close()
        self.assertEqual(server.stop(), 0)

    def test_a_bad_folder_or_command_line_is_refused(self):
        cases = [
            # arguments                                              status
            ([os.path.join(self.work.name, "missing")],                1),
            ([self.folder, "--code", "12345"],                          2),
            ([self.folder, "--listen", "nowhere"],                      2),
            ([self.folder, "--database", "mysql://x"],                  2),
            ([self.folder, "--rate-limit", "5"],                        2),
            ([self.folder, "--frobnicate", "1"],                        2),
        ]
        for arguments, expected in cases:
            with self.subTest(arguments=arguments):
                run = subprocess.run([PROGRAM, *arguments, "--data", self.data,
                                      "--listen", "127.0.0.1:0"] if expected == 1 else
                                     [PROGRAM, *arguments], capture_output=True, text=True,
                                     timeout=60)
                self.assertEqual(run.returncode, expected, run.stderr)
                self.assertTrue(run.stderr.startswith("quiz-server: "), run.stderr)


if __name__ == "__main__":
    PROGRAM, QUIZ_FILE = sys.argv[1], sys.argv[2]
    try:
        unittest.main(argv=[sys.argv[0], "-v"])
    finally:
        # No server outlives a failed test.
        for server in serverlib.Server.started:
            if server.process.poll() is None:
                server.process.kill()
                server.process.wait()
