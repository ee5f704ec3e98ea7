"""A real quiz-server for the tests: started on a free port of 127.0.0.1, and
a client over HTTPS that pins the certificate's SHA-256 fingerprint, as the
quiz does."""

import hashlib
import http.client
import json
import os
import select
import signal
import socket
import ssl
import subprocess
import time

QUESTIONS = (
    "3\n"
    "Q one?\nA1\nA2\nA3\notvet\n2\n"
    "Q two?\nB1\nB2\notvet\n1\n"
    "Q three?\nC1\nC2\nC3\nC4\notvet\n4\n"
)
RIGHT = {"Q one?": "A2", "Q two?": "B1", "Q three?": "C4"}


def make_folder(path, quiz_ini=None, questions=QUESTIONS):
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, "1.dat"), "w", encoding="cp1251") as f:
        f.write(questions)
    if quiz_ini is not None:
        with open(os.path.join(path, "quiz.ini"), "w", encoding="utf-8") as f:
            f.write("[test]\n" + quiz_ini)
    return path


class Server:
    """quiz-server FOLDER --listen 127.0.0.1:0 --data DATA [ARGS]; waits for the
    lesson it prints."""

    started = []  # every server started, so that a failed test can end them

    def __init__(self, program, folder, data, *args, timeout=60):
        self.stderr_path = os.path.join(data + ".stderr")
        self.stderr = open(self.stderr_path, "ab")
        self.process = subprocess.Popen(
            [program, folder, "--listen", "127.0.0.1:0", "--data", data, *args],
            stdout=subprocess.PIPE, stderr=self.stderr)
        Server.started.append(self)
        self.lesson = {}
        deadline = time.monotonic() + timeout
        buffer = b""
        while "code" not in self.lesson:
            left = deadline - time.monotonic()
            if left <= 0 or self.process.poll() is not None:
                raise RuntimeError("quiz-server did not start: " + self.log())
            if select.select([self.process.stdout], [], [], left)[0]:
                chunk = os.read(self.process.stdout.fileno(), 4096)
                if not chunk:
                    continue
                buffer += chunk
                for line in buffer.decode().splitlines():
                    if ": " in line:
                        key, value = line.split(": ", 1)
                        self.lesson[key] = value
        self.address = self.lesson["address"]
        hostport, self.fingerprint = self.address.split("#")
        self.host, port = hostport.rsplit(":", 1)
        self.port = int(port)
        self.code = self.lesson["code"]
        with open(os.path.join(data, "teacher.key")) as f:
            self.teacher_key = f.read().strip()

    def log(self):
        if not self.stderr.closed:
            self.stderr.flush()
        with open(self.stderr_path, "rb") as f:
            return f.read().decode(errors="replace")

    def client(self):
        return Client(self.host, self.port, self.fingerprint)

    def stop(self, sig=signal.SIGTERM):
        if self.process.poll() is None:
            self.process.send_signal(sig)
        status = self.process.wait(timeout=60)
        self.process.stdout.close()
        self.stderr.close()
        return status

    def kill(self):
        return self.stop(signal.SIGKILL)


class WrongCertificate(Exception):
    pass


class Client:
    """One keep-alive HTTPS connection; reconnects after a fault."""

    def __init__(self, host, port, fingerprint, timeout=30):
        self.host, self.port, self.fingerprint, self.timeout = host, port, fingerprint, timeout
        self.connection = None

    def connect(self):
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
        context.check_hostname = False
        context.verify_mode = ssl.CERT_NONE  # pinned by fingerprint below instead
        connection = http.client.HTTPSConnection(self.host, self.port, context=context,
                                                 timeout=self.timeout)
        connection.connect()
        seen = hashlib.sha256(connection.sock.getpeercert(binary_form=True)).hexdigest()
        if seen != self.fingerprint:
            connection.close()
            raise WrongCertificate(seen)
        self.connection = connection

    def request(self, method, path, body=None, token=None, raw=None, binary=False):
        """(status, JSON object) of one request, or (status, content type,
        bytes) when binary; body is JSON, raw is bytes."""
        if self.connection is None:
            self.connect()
        headers = {"Content-Type": "application/json"}
        if token is not None:
            headers["Authorization"] = "Bearer " + token
        data = raw if raw is not None else (None if body is None else json.dumps(body).encode())
        try:
            self.connection.request(method, path, body=data, headers=headers)
            response = self.connection.getresponse()
            text = response.read()
        except (OSError, http.client.HTTPException):
            self.close()
            raise
        if response.getheader("Connection", "").lower() == "close":
            self.close()
        if binary:
            return response.status, response.getheader("Content-Type"), text
        return response.status, (json.loads(text) if text else None)

    def close(self):
        if self.connection is not None:
            self.connection.close()
            self.connection = None


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]
