/*
 * Feeds commands to the quiz-replay program and checks the JSON states it prints, one to a line:
 * the start first, then one after each command it accepts. replay() runs the program and parses
 * its output; state() and withError() build the objects to compare with. Parsed objects ignore the
 * order of keys, so one test compares the raw first line as well. An error of the quiz is part of
 * a state and leaves the exit code at 0, while a bad command ends the run with 2.
 */
#include "ProgramRun.h"
#include "ScratchFiles.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Replay {
    std::vector<QJsonObject> states;
    // Kept as raw bytes, because a QJsonObject sorts its keys and would hide a change in their
    // order.
    QByteArray firstLine;
    QByteArray errors;
    int exitCode = -1;
};

Replay replay(const QByteArray &commands) {
    // The commands go in as one text, and the program gets no arguments.
    const ProgramRun program = runProgram(QUIZ_REPLAY, {}, commands);
    Replay run;
    run.exitCode = program.exitCode;
    run.errors = program.err;
    const QList<QByteArray> lines = program.out.split('\n');
    // value(0) gives an empty array instead of failing when there is no such line.
    run.firstLine = lines.value(0);
    for (const QByteArray &line : lines) {
        // The line end after the last state leaves an empty piece behind it, which is no state.
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        // A line that does not parse fails the test but still adds an empty object, so the number
        // of states stays that of the lines.
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        run.states.push_back(document.object());
    }
    return run;
}

// A state as quiz-replay prints it, with no error.
QJsonObject state(const QString &caption, const QStringList &options, int index,
                  const QString &button, const QString &right, const QString &wrong,
                  const QString &grade) {
    return QJsonObject{{"caption", caption},       {"options", QJsonArray::fromStringList(options)},
                       {"index", index},           {"button", button},
                       {"right", right},           {"wrong", wrong},
                       {"grade", grade},           {"panel", true},
                       {"error", QJsonValue::Null}};
}

QJsonObject withError(QJsonObject object, int code, const QString &message) {
    // This replaces the null that state() put under "error".
    object.insert("error",
                  QJsonObject{{"class", "EInOutError"}, {"code", code}, {"message", message}});
    return object;
}

const QString kStart = QString::fromUtf8("Отметьте верный ответ");

class QuizReplayTest : public testing::Test {
  protected:
    ScratchFiles files;
};

TEST_F(QuizReplayTest, PrintsTheStartInTheProtocolsOrder) {
    const Replay run = replay("");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.firstLine.toStdString(),
              "{\"caption\": \"Отметьте верный ответ\", \"options\": [], \"index\": -1, "
              "\"button\": \"СТАРТ\", \"right\": \"0\", \"wrong\": \"0\", \"grade\": \"\", "
              "\"panel\": true, \"error\": null}");
}

TEST_F(QuizReplayTest, ReplaysAQuizWithDecodedTexts) {
    // "Вопрос" and its options in Windows-1251.
    files.write("1.dat", "2\n\xc2\xee\xef\xf0\xee\xf1\n\xe4\xe0\nno\notvet\n1\n"
                         "Q2\n<b>x</b>\n&&\notvet\n2\n");
    // Seven commands and the start make eight states; the blank line prints none. N6 repeats the
    // state unchanged. A press clears the selection, so the index is -1 after it, and the second
    // press in the results finds no further answer line and adds nothing.
    const Replay run = replay("N4\nselect 0\npress\n\nselect 1\nN6\npress\npress\n");
    EXPECT_EQ(run.exitCode, 0);
    const QString next = QString::fromUtf8("Дальше  >>");
    const QString done = QString::fromUtf8("ВСЕ!");
    const std::vector<QJsonObject> expected = {
        state(kStart, {}, -1, QString::fromUtf8("СТАРТ"), "0", "0", ""),
        state(QString::fromUtf8("Вопрос"), {QString::fromUtf8("да"), "no"}, -1,
              QString::fromUtf8("Далее>>"), "0", "0", ""),
        state(QString::fromUtf8("Вопрос"), {QString::fromUtf8("да"), "no"}, 0,
              QString::fromUtf8("Далее>>"), "0", "0", ""),
        state("Q2", {"<b>x</b>", "&&"}, -1, next, "1", "0", ""),
        state("Q2", {"<b>x</b>", "&&"}, 1, next, "1", "0", ""),
        state("Q2", {"<b>x</b>", "&&"}, 1, next, "1", "0", ""),
        state("", {}, -1, done, "2", "0", "5"),
        state("", {}, -1, done, "2", "0", "5"),
    };
    ASSERT_EQ(run.states.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(run.states[i], expected[i]) << "state " << i;
}

TEST_F(QuizReplayTest, ReportsEachCommandsError) {
    files.write("02.dat", "zz\n");
    // Without a subject the press gives 6, but the button has changed by then. N5 finds "zz" where
    // the count should be, and N4 finds no "1.dat". The last press then gives 104: after the
    // failed N4 it no longer reads "02.dat".
    const Replay run = replay("press\nN5\nN4\npress\n");
    EXPECT_EQ(run.exitCode, 0);
    const QString start = QString::fromUtf8("СТАРТ");
    const QString done = QString::fromUtf8("ВСЕ!");
    const std::vector<QJsonObject> expected = {
        state(kStart, {}, -1, start, "0", "0", ""),
        withError(state(kStart, {}, -1, done, "0", "0", ""), 6, "I/O error 6"),
        withError(state(kStart, {}, -1, done, "0", "0", ""), 106, "Invalid numeric input"),
        withError(state(kStart, {}, -1, done, "0", "0", ""), 2, "File not found"),
        withError(state(kStart, {}, -1, done, "0", "0", ""), 104, "I/O error 104"),
    };
    ASSERT_EQ(run.states.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(run.states[i], expected[i]) << "state " << i;
}

TEST_F(QuizReplayTest, StopsWithStatus2OnABadCommand) {
    files.write("1.dat", "1\nQ\na\nb\notvet\n1\n");
    struct Case {
        const char *commands;
        std::size_t states;
    };
    // The states are the start and, where N4 comes first, the one after it; the bad command adds
    // none. With two options the index 2 is one too high, and "select 1 2" is refused although 1
    // alone would do. A bad index gets the same message as an unknown word.
    const Case cases[] = {
        {"N4\nselect 2\n", 2}, {"N4\nselect -2\n", 2},  {"N4\nselect x\n", 2},
        {"jump\n", 1},         {"N4\nselect 1 2\n", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.commands);
        const Replay run = replay(c.commands);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.states.size(), c.states);
        EXPECT_TRUE(run.errors.contains("unknown command"));
    }
}

} // namespace
