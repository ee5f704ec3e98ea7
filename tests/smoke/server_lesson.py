"""The scripted student and the final check of the whole-lesson smoke test.

server_lesson.py student ADDRESS CODE NAME OPTION...   one attempt, answered
server_lesson.py check ADDRESS TEACHER_KEY RESULTS NAME=END,RIGHT,WRONG,GRADE...
    every result file in RESULTS and the lesson list agree with the expected
    end of each student's attempt (GRADE "-" for none)."""

import glob
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "server"))
import serverlib  # noqa: E402


def client(address):
    hostport, fingerprint = address.split("#")
    host, port = hostport.rsplit(":", 1)
    return serverlib.Client(host, int(port), fingerprint)


def expect(ok, what):
    if not ok:
        sys.exit("server_lesson.py: " + what)


def student(address, code, name, options):
    c = client(address)
    status, begun = c.request("POST", "/api/v1/attempts",
                              {"subject": "1.dat", "code": code, "student": name, "class": "7A"})
    expect(status == 201, "the scripted student was not let in: %s %s" % (status, begun))
    path, token = "/api/v1/attempts/%d" % begun["attempt"], begun["token"]
    for place, option in enumerate(options, 1):
        status, question = c.request("GET", path + "/question", token=token)
        expect(status == 200 and question["place"] == place, "question %d: %s" % (place, question))
        status, saved = c.request("POST", path + "/answers", {"place": place, "option": option},
                                  token=token)
        expect(status == 200 and saved["saved"], "answer %d: %s" % (place, saved))


def check(address, key_file, results, expected):
    with open(key_file) as f:
        key = f.read().strip()
    status, lesson = client(address).request("GET", "/api/v1/lesson", token=key)
    expect(status == 200, "no lesson list: %s" % status)
    listed = {a["student"]: a for a in lesson["attempts"]}
    files = {}
    for path in glob.glob(os.path.join(results, "*.json")):
        with open(path, encoding="utf-8") as f:
            result = json.load(f)
        expect(result["student"] not in files, "two result files for " + result["student"])
        files[result["student"]] = result
    expect(sorted(listed) == sorted(expected) == sorted(files),
           "students listed %s, in result files %s, expected %s"
           % (sorted(listed), sorted(files), sorted(expected)))
    for name, want in expected.items():
        end, right, wrong, grade = want.split(",")
        grade = None if grade == "-" else grade
        got = listed[name]
        expect((got["state"], got["right"], got["wrong"], got["grade"])
               == (end, int(right), int(wrong), grade),
               "%s in the lesson list: %s, not %s" % (name, got, want))
        result = files[name]
        chosen_right = sum(1 for q in result["questions"] if q.get("right"))
        expect((result["end"], result["right"], result["wrong"], result["grade"], chosen_right)
               == (end, int(right), int(wrong), grade, int(right)),
               "%s's result file: end %s, %s right, %s wrong, grade %s; not %s"
               % (name, result["end"], result["right"], result["wrong"], result["grade"], want))


def main():
    if sys.argv[1] == "student":
        student(sys.argv[2], sys.argv[3], sys.argv[4], [int(o) for o in sys.argv[5:]])
    else:
        check(sys.argv[2], sys.argv[3], sys.argv[4],
              dict(arg.split("=", 1) for arg in sys.argv[5:]))


if __name__ == "__main__":
    main()
