// The teacher's window on the offscreen platform: the question files as
// documents (saved unchanged byte for byte, an edit touching only its lines),
// the edits and their undo, the settings form against the quiz's own reader,
// the results and the lesson's arrivals.
#include "Report.h"
#include "ResultSamples.h"
#include "ScratchFiles.h"
#include "check/QuestionFileCheck.h"
#include "convert/FileConversions.h"
#include "convert/Question.h"
#include "core/QuizIni.h"
#include "platform/core/CodePage.h"
#include "platform/core/FileReplacement.h"
#include "results/ReportText.h"
#include "results/ResultsCsv.h"
#include "results/ResultsReview.h"
#include "results/ResultsSummary.h"
#include "teacher/core/QuestionDocument.h"
#include "teacher/core/QuestionFindings.h"
#include "teacher/core/SettingsDocument.h"
#include "teacher/window/AttemptsModel.h"
#include "teacher/window/DeferredIconStyle.h"
#include "teacher/window/LessonPage.h"
#include "teacher/window/QuestionListModel.h"
#include "teacher/window/QuestionsPage.h"
#include "teacher/window/ResultsPage.h"
#include "teacher/window/SettingsPage.h"
#include "teacher/window/TeacherLanguage.h"
#include "teacher/window/TeacherWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoGroup>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

// Global for argument-dependent lookup, as QString is; inside the unnamed namespace GoogleTest
// would not find it.
void PrintTo(const QString &text, std::ostream *out) { *out << text.toStdString(); }

namespace {

using Subject = QuizFlow::Subject;

// A file that cannot be opened reads as empty, the same as an empty one.
std::string readAll(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

// The question documents hold Windows-1251 bytes, so an expected Cyrillic text is encoded before
// it is compared with them.
std::string cp1251(const char *utf8) { return encodeCp1251(QString::fromUtf8(utf8)); }

// Written without text mode, so the "\r\n" and "\n" of the samples reach the disk exactly as
// given.
void writeAll(const QString &path, const std::string &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), qint64(bytes.size()));
}

// The file's lines, each with its line end.
std::vector<std::string> linesOf(const std::string &bytes) {
    // "a\r\nb" gives "a\r\n" and "b": the feed belongs to the line it ends, and a last line
    // without one is kept. Empty input gives no lines.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t feed = bytes.find('\n', start);
        const std::size_t end = feed == std::string::npos ? bytes.size() : feed + 1;
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return lines;
}

// Question files as teachers write them by hand, each with a mistake that
// quiz-file check finds, and the questions that the quiz asks of each.
struct FileCase {
    const char *name;
    Subject subject;
    std::string bytes;
    // How many questions can be asked, which may differ from the number on the file's first line.
    std::size_t questions;
};

// The table is built on the first call and kept, so the samples are read once. The number on the
// first line is no more than an upper limit: 5 over one question gives 1, and 1 over two questions
// gives 1. A count of 0 still gives the one question there, while "abc" gives none.
const std::vector<FileCase> &fileCases() {
    // clang-format off
    static const std::vector<FileCase> cases = {
        //  name                      layout                 bytes                                                           asked
        {"sample 1.dat",             Subject::Informatics, readAll(SAMPLES_DIR "/1.dat"),                                    9},
        {"sample 02.dat",            Subject::Russian,     readAll(SAMPLES_DIR "/02.dat"),                                   9},
        {"classroom 1.dat",          Subject::Informatics, readAll(SAMPLES_DIR "/classroom/1.dat"),                          6},
        {"count above the file",     Subject::Informatics, "5\r\nQ1\r\na\r\nb\r\notvet\r\n2\r\n",                            1},
        {"count below the file",     Subject::Informatics, "1 two\r\nQ1\r\na\r\notvet\r\n1\r\nQ2\r\nb\r\notvet\r\n1\r\n",   1},
        {"no end line",              Subject::Informatics, "2\r\nQ1\r\na\r\nb\r\n",                                          1},
        {"line feeds alone",         Subject::Informatics, "2\nQ1\na\nb\notvet\n3\nQ2\nc\notvet\n1\n",                       2},
        {"no last line end",         Subject::Russian,     "2 Q1\r\na\r\notvet\r\n1\r\nQ2\r\nb\r\notvet\r\n1",               2},
        {"blank lines at the end",   Subject::Informatics, "1\r\nQ1\r\na\r\notvet\r\n1\r\n\r\n\r\n",                        1},
        {"answer not a number",      Subject::Russian,     "1 Q1\r\na\r\nb\r\notvet\r\n 2\r\n",                              1},
        {"count of 0",               Subject::Informatics, "0\r\nQ1\r\na\r\notvet\r\n1\r\n",                                 1},
        {"empty file",               Subject::Informatics, "",                                                               0},
        {"bad count",                Subject::Informatics, "abc\r\nQ1\r\na\r\notvet\r\n1\r\n",                               0},
        {"option otvet first",       Subject::Informatics, "1\r\nQ1\r\notvet\r\na\r\notvet\r\n1\r\n",                        1},
    };
    // clang-format on
    return cases;
}

TEST(QuestionDocumentTest, FileSavedUnchangedIsTheSameBytes) {
    for (const FileCase &c : fileCases()) {
        SCOPED_TRACE(c.name);
        const QuestionDocument document = QuestionDocument::read(c.bytes, c.subject);
        // Compared byte for byte, so mixed line ends, blank lines at the end and a bad count all
        // have to survive reading and writing.
        EXPECT_EQ(document.bytes(), c.bytes);
        EXPECT_EQ(document.count(), c.questions);
    }
}

TEST(QuestionDocumentTest, QuestionsAreWhatTheQuizAsks) {
    const QuestionDocument document = QuestionDocument::read(
        "2\r\nQ1\r\na\r\nb\r\notvet\r\n2\r\nQ2\r\nc\r\notvet\r\n7\r\n", Subject::Informatics);
    ASSERT_EQ(document.count(), 2u);
    EXPECT_EQ(document.question(0), (Question{"Q1", {"a", "b"}, 2}));
    // An answer line that names no option is read as 0: here it says 7 and the question has one
    // option.
    EXPECT_EQ(document.question(1), (Question{"Q2", {"c"}, 0}));
    // In this layout the first question's text shares the line with the count.
    const QuestionDocument russian =
        QuestionDocument::read("1 Q1\r\na\r\notvet\r\n1\r\n", Subject::Russian);
    ASSERT_EQ(russian.count(), 1u);
    // The quiz shows the rest of the count's line, its blank included.
    EXPECT_EQ(russian.question(0).text, " Q1");
}

// An edit of one question changes the lines of that question and no other:
// the bytes before its first line and after its last stay as they were.
TEST(QuestionDocumentTest, EditChangesOnlyTheLinesOfItsQuestion) {
    // Every question of every case is edited in turn. The cases with no questions pass through
    // without entering the inner loop.
    for (const FileCase &c : fileCases()) {
        const QuestionDocument original = QuestionDocument::read(c.bytes, c.subject);
        for (std::size_t index = 0; index < original.count(); ++index) {
            SCOPED_TRACE(std::string(c.name) + ", question " + std::to_string(index + 1));
            // A new copy for each question, so one edit never stands on top of another.
            QuestionDocument edited = original;
            Question question = edited.question(index);
            question.text += "!";
            edited.setQuestion(index, question);
            const std::string after = edited.bytes();
            // Both offsets are taken from the document before the edit. If a question ended at
            // byte 20 of a file of 24, the last 4 bytes would have to stay.
            const std::size_t start = original.startOf(index);
            const std::size_t kept = c.bytes.size() - original.endOf(index);
            // The question's lines start a line, but the first of 02.dat, on the count's line.
            if (start > 0 && !(c.subject == Subject::Russian && index == 0)) {
                EXPECT_EQ(c.bytes[start - 1], '\n');
            }
            EXPECT_EQ(after.substr(0, start), c.bytes.substr(0, start));
            // The sizes are unsigned: without this check a result that is too short would wrap in
            // the subtraction below and give substr() a huge offset.
            ASSERT_GE(after.size(), kept);
            EXPECT_EQ(after.substr(after.size() - kept), c.bytes.substr(c.bytes.size() - kept));
            // The edited bytes are read again from nothing, which shows that the new text did not
            // shift or break the structure of its neighbours.
            const QuestionDocument reread = QuestionDocument::read(after, c.subject);
            ASSERT_EQ(reread.count(), original.count());
            EXPECT_EQ(reread.question(index), question);
        }
    }
}

TEST(QuestionDocumentTest, AddingAndRemovingRewriteTheCount) {
    // The word after the number is there to show that a new count replaces the digits and leaves
    // the rest of the line.
    const std::string bytes = "2 questions\r\nQ1\r\na\r\notvet\r\n1\r\nQ2\r\nb\r\notvet\r\n1\r\n";
    QuestionDocument document = QuestionDocument::read(bytes, Subject::Informatics);
    // Index 1 puts the new question between Q1 and Q2, and the count goes from 2 to 3.
    document.insertQuestion(1, Question{"New", {"x", "y"}, 2});
    EXPECT_EQ(document.bytes(), "3 questions\r\nQ1\r\na\r\notvet\r\n1\r\nNew\r\nx\r\ny\r\notvet\r\n"
                                "2\r\nQ2\r\nb\r\notvet\r\n1\r\n");
    // With Q1 gone the order is New, Q2; moving index 1 to 0 makes it Q2, New. The count falls
    // back to 2, and the move leaves it alone.
    document.removeQuestion(0);
    document.moveQuestion(1, 0);
    EXPECT_EQ(document.bytes(), "2 questions\r\nQ2\r\nb\r\notvet\r\n1\r\nNew\r\nx\r\ny\r\notvet\r\n"
                                "2\r\n");
    // An empty file has no count line yet, so the first insertion has to make one, with the
    // question's text on it as this layout wants.
    QuestionDocument russian = QuestionDocument::read("", Subject::Russian);
    russian.insertQuestion(0, Question{"Q", {"a"}, 1});
    EXPECT_EQ(russian.bytes(), "1 Q\r\na\r\notvet\r\n1\r\n");
    // A last question without a line end gets one before a question goes after it.
    QuestionDocument unended =
        QuestionDocument::read("1\r\nQ\r\na\r\notvet\r\n1", Subject::Informatics);
    unended.insertQuestion(1, Question{"R", {"b"}, 1});
    EXPECT_EQ(unended.bytes(), "2\r\nQ\r\na\r\notvet\r\n1\r\nR\r\nb\r\notvet\r\n1\r\n");
}

TEST(QuestionFindingsTest, FindingsStandBesideTheirQuestion) {
    const QuestionDocument document = QuestionDocument::read(
        "2\r\nQ1\r\na\r\nb\r\notvet\r\n1\r\nQ2\r\nb\r\nc\r\notvet\r\n5\r\n", Subject::Informatics);
    // The window's check works on the document in memory; the same bytes are then put through the
    // command's check on a file and the two are compared as text.
    const std::vector<QuestionFinding> findings = checkQuestions(document, "1.dat");
    // What quiz-file check writes, finding for finding.
    std::ostringstream written;
    Report report(written, "1.dat");
    QTemporaryDir folder;
    // The command's check reads a path, so the document is written out first, under the name that
    // the report uses.
    writeAll(folder.filePath("1.dat"), document.bytes());
    QuestionFileCheck(folder.filePath("1.dat").toStdString(), Subject::Informatics, report).run();
    // Each finding is put back into the report's own line format. The strings are compared whole,
    // so the order, the line numbers and the severities must agree too.
    std::ostringstream shown;
    for (const QuestionFinding &finding : findings)
        shown << "1.dat:" << finding.line << ": "
              << (finding.severity == Report::Severity::Error ? "error: " : "warning: ")
              << finding.text.toStdString() << '\n';
    EXPECT_EQ(shown.str(), written.str());
    ASSERT_FALSE(findings.empty());
    // Questions are counted from 0 here, so 1 is Q2, whose answer 5 is past its two options.
    EXPECT_EQ(findings.front().question, 1);
    EXPECT_EQ(findings.front().severity, Report::Severity::Error);
}

// A scratch test folder holding copies of the samples.
class TeacherFolder : public ::testing::Test {
  protected:
    // The tests edit these copies; the samples themselves stay unchanged and serve as the
    // reference to compare with.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        for (const char *name : {"1.dat", "02.dat"})
            writeAll(path(name), readAll(QStringLiteral(SAMPLES_DIR "/") + name));
    }
    QString path(const QString &name) const { return folder_.filePath(name); }

    QTemporaryDir folder_;
};

TEST_F(TeacherFolder, TypingUndoRedoAndSave) {
    // The page works with the group it is given, so the group is declared first and destroyed
    // last. The other tests keep this order as well.
    QUndoGroup group;
    QuestionsPage page(group);
    page.openFolder(folder_.path());
    const std::string original = readAll(path("1.dat"));
    ASSERT_EQ(page.model(Subject::Informatics).rowCount(), 9);
    // Questions are shown by index from 0: this is the third.
    page.showQuestion(2);
    auto *text = page.findChild<QLineEdit *>("questionText");
    text->setFocus();
    // Moves the cursor to the end without selecting, so the keys add to the text instead of
    // replacing it.
    text->end(false);
    QTest::keyClicks(text, "abc");
    QUndoStack &stack = page.undoStack(Subject::Informatics);
    // One field's typing is one edit.
    EXPECT_EQ(stack.count(), 1);
    // Kept to compare with twice: after the redo, and with the file once it is saved.
    const std::string edited = page.model(Subject::Informatics).document().bytes();
    EXPECT_NE(edited, original);
    EXPECT_TRUE(page.isModified());
    // One undo has to take back all three letters, in the document and in the field alike.
    stack.undo();
    EXPECT_EQ(page.model(Subject::Informatics).document().bytes(), original);
    EXPECT_EQ(text->text().endsWith("abc"), false);
    stack.redo();
    EXPECT_EQ(page.model(Subject::Informatics).document().bytes(), edited);
    EXPECT_TRUE(text->text().endsWith("abc"));

    // The mode is set before saving, to show that the written file keeps the permissions of the
    // one it replaces.
    ASSERT_EQ(chmod(path("1.dat").toLocal8Bit().constData(), 0640), 0);
    QString reason;
    ASSERT_TRUE(page.save(reason)) << reason.toStdString();
    EXPECT_EQ(readAll(path("1.dat")), edited);
    // Saving covers both files of the folder, and the one without edits must come out with the
    // same bytes.
    EXPECT_EQ(readAll(path("02.dat")), readAll(SAMPLES_DIR "/02.dat"));
    // The word struct is needed here: stat is also the name of the function called below.
    struct stat status {};
    ASSERT_EQ(stat(path("1.dat").toLocal8Bit().constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_FALSE(page.isModified());
}

TEST_F(TeacherFolder, RightOptionChosenByRadioButtonIsWhatTheQuizGrades) {
    QUndoGroup group;
    QuestionsPage page(group);
    page.openFolder(folder_.path());
    page.showQuestion(0);
    const Question before = page.model(Subject::Informatics).document().question(0);
    // Picks an option that is not the right one now: 2 when the first is right, otherwise 1. A
    // question whose right option is 2 gives 1, and so the button at index 0.
    const int other = before.right == 1 ? 2 : 1;
    const QList<QRadioButton *> radios = page.findChildren<QRadioButton *>();
    // One button for each option, in the options' order; the index below relies on that.
    ASSERT_EQ(radios.size(), qsizetype(before.options.size()));
    radios[other - 1]->setFocus();
    QTest::keyClick(radios[other - 1], Qt::Key_Space);
    EXPECT_EQ(page.model(Subject::Informatics).document().question(0).right, other);
    QString reason;
    ASSERT_TRUE(page.save(reason));
    // Loaded from the disk again, so the answer is checked in what was saved and not in the page's
    // own document.
    const QuestionDocument saved =
        QuestionDocument::load(path("1.dat").toStdString(), Subject::Informatics);
    EXPECT_EQ(saved.question(0).right, other);
    // Only the answer line of the question changed.
    const std::vector<std::string> was = linesOf(readAll(SAMPLES_DIR "/1.dat"));
    const std::vector<std::string> now = linesOf(readAll(path("1.dat")));
    // Equal line counts make the comparison by index below valid, and show that no line was added
    // or lost.
    ASSERT_EQ(was.size(), now.size());
    int changed = 0;
    for (std::size_t i = 0; i < was.size(); ++i)
        changed += was[i] != now[i] ? 1 : 0;
    EXPECT_EQ(changed, 1);
}

TEST_F(TeacherFolder, CharacterWithoutWindows1251FormIsRefusedWithItsTransliteration) {
    QUndoGroup group;
    QuestionsPage page(group);
    // isVisible() is true only when every parent is shown too, so the label and the button can be
    // tested only on a shown page.
    page.show();
    page.openFolder(folder_.path());
    page.showQuestion(0);
    auto *text = page.findChild<QLineEdit *>("questionText");
    const QString was = text->text();
    text->setFocus();
    QTest::keyClicks(text, QString::fromUtf8("×"));
    // A refused character changes neither the field nor the undo history; what was typed is held
    // back for the offer below.
    EXPECT_EQ(text->text(), was);
    EXPECT_EQ(page.undoStack(Subject::Informatics).count(), 0);
    auto *label = page.findChild<QLabel *>("refusalLabel");
    auto *replace = page.findChild<QPushButton *>("replaceButton");
    EXPECT_TRUE(label->isVisible());
    ASSERT_TRUE(replace->isVisible());
    // Accepting the offer puts the Latin letter in the field, and that counts as one ordinary
    // edit.
    replace->click();
    EXPECT_TRUE(text->text().contains(u'x'));
    EXPECT_EQ(page.undoStack(Subject::Informatics).count(), 1);
}

TEST_F(TeacherFolder, AddDeleteMoveAreUndone) {
    QUndoGroup group;
    QuestionsPage page(group);
    page.openFolder(folder_.path());
    // Taken before the first edit; undoing everything must lead back to exactly these bytes.
    const std::string original = page.model(Subject::Russian).document().bytes();
    page.showSubject(Subject::Russian);
    // The last of the nine questions is shown, so the new one goes after it and becomes current at
    // index 9.
    page.showQuestion(8);
    page.findChild<QPushButton *>("addQuestionButton")->click();
    EXPECT_EQ(page.model(Subject::Russian).rowCount(), 10);
    EXPECT_EQ(page.currentQuestion(), 9);
    page.showQuestion(0);
    page.findChild<QPushButton *>("downButton")->click();
    page.findChild<QPushButton *>("removeQuestionButton")->click();
    EXPECT_EQ(page.model(Subject::Russian).rowCount(), 9);
    QUndoStack &stack = page.undoStack(Subject::Russian);
    // An addition, a move and a removal are one edit each, all on the stack of the file they were
    // made in.
    EXPECT_EQ(stack.count(), 3);
    while (stack.canUndo())
        stack.undo();
    EXPECT_EQ(page.model(Subject::Russian).document().bytes(), original);
    // Each file has a document and a stack of its own, so the work on 02.dat leaves 1.dat alone.
    EXPECT_EQ(page.model(Subject::Informatics).document().bytes(), readAll(SAMPLES_DIR "/1.dat"));
}

// The number column is measured from the last row's number, not over every
// row: the ten-thousandth question's number must still fit when it is added.
TEST_F(TeacherFolder, NumberColumnFitsTheLastNumber) {
    // The largest number of four digits: one more question makes the last number five digits wide.
    std::string bytes = "9999\r\n";
    for (int i = 0; i < 9999; ++i)
        bytes += "Q\r\na\r\nb\r\notvet\r\n1\r\n";
    writeAll(path("1.dat"), bytes);
    QUndoGroup group;
    QuestionsPage page(group);
    page.openFolder(folder_.path());
    // Index 9998 is question 9999, the last, so the question added below goes after it.
    page.showQuestion(9998);
    auto *table = page.findChild<QTableView *>("questionTable");
    ASSERT_NE(table, nullptr);
    // Measures the number in the table's own font. The column has to be strictly wider than the
    // digits.
    const auto fits = [table](const char *number) {
        return table->columnWidth(QuestionListModel::Number) >
               table->fontMetrics().horizontalAdvance(QString::fromLatin1(number));
    };
    EXPECT_TRUE(fits("9999"));
    page.findChild<QPushButton *>("addQuestionButton")->click();
    ASSERT_EQ(page.model(Subject::Informatics).rowCount(), 10000);
    EXPECT_TRUE(fits("10000"));
}

// The form's message for a value is there exactly when the quiz's own reader
// refuses the file with that value.
TEST_F(TeacherFolder, FormValidationMatchesTheQuiz) {
    // There is no column for the expected verdict: the form and the reader are compared with each
    // other, so a changed limit has to change in both.
    struct Case {
        const char *key;
        const char *value;
    };
    // clang-format off
    const Case cases[] = {
        //  key           value
        {"draw",        "3"},
        {"draw",        "0"},
        {"draw",        "abc"},
        {"draw",        "1000001"},
        {"time_limit",  "0.5"},
        {"time_limit",  "0,5"},
        {"time_limit",  "-1"},
        {"time_limit",  "1441"},
        {"results",     "results"},
        {"results",     "a, b"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        // Each case starts without a settings file, so the typed value is not mixed with stored
        // ones.
        QFile::remove(path("quiz.ini"));
        SettingsPage page;
        QString reason;
        ASSERT_TRUE(page.openFolder(folder_.path(), reason));
        // The field's object name is the key itself except for time_limit. The std::string makes
        // the comparison go by characters and not by pointers.
        auto *edit = page.findChild<QLineEdit *>(c.key == std::string("draw")         ? "draw"
                                                 : c.key == std::string("time_limit") ? "timeLimit"
                                                                                      : "results");
        edit->setFocus();
        // Selecting everything makes the typed value replace whatever the form shows at first.
        edit->selectAll();
        QTest::keyClicks(edit, c.value);
        // A folder of its own each time: Qt's INI reader keeps a file it has
        // read while its size and time stay the same.
        QTemporaryDir written;
        // The page is not saved: its document in memory is what gets written, refused values
        // included, so that the reader can judge them.
        writeAll(written.filePath("quiz.ini"), page.document().bytes());
        const QuizIni ini = QuizIni::read(written.filePath("quiz.ini").toStdString());
        EXPECT_EQ(page.messageOf(c.key).isEmpty(), ini.isValid());
    }
}

TEST(SettingsDocumentTest, EditKeepsCommentsOrderAndUnknownKeys) {
    const std::string bytes = "; the 7A test\r\n[test]\r\nask_name = true\r\n# drawn\r\n"
                              "draw = 5\r\ncolour = blue\r\n\r\n[other]\r\nx = 1\r\n";
    SettingsDocument document = SettingsDocument::read(bytes);
    EXPECT_EQ(document.bytes(), bytes);
    // Three kinds of edit: a key that exists is changed on its line, a new key goes to the end of
    // [test] before the blank line, and a key without a value loses its line.
    document.setValue("draw", std::string("7"));
    document.setValue("review", std::string("true"));
    document.setValue("ask_name", std::nullopt);
    EXPECT_EQ(document.bytes(), "; the 7A test\r\n[test]\r\n# drawn\r\ndraw = 7\r\n"
                                "colour = blue\r\nreview = true\r\n\r\n[other]\r\nx = 1\r\n");
    // The key the form does not know, and the one outside [test], are findings.
    const std::vector<Report::Finding> findings = document.findings();
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(document.keyAtLine(findings[0].line), "colour");
    EXPECT_EQ(findings[1].line, 9u);
    // With no section to put the key in, the document writes the [test] header first.
    SettingsDocument empty = SettingsDocument::read("");
    empty.setValue("draw", std::string("2"));
    EXPECT_EQ(empty.bytes(), "[test]\ndraw = 2\n");
}

TEST_F(TeacherFolder, ResultsShowQuizFileFigures) {
    using namespace ResultSamples;
    // The results folder and the settings that name it are made before the page opens the folder.
    QDir(folder_.path()).mkdir("results");
    writeAll(path("quiz.ini"), "[test]\nresults = results\n");
    // Option 2 is the right one in both questions. Anna chose it twice; Boris chose 1 in the first
    // and left the second unanswered.
    writeAll(path("results/a.json"), bytesOf(attempt("Anna", "2026-05-01T09:00:00+03:00", "5",
                                                     {question(1, 2), question(2, 2)})));
    writeAll(path("results/b.json"), bytesOf(attempt("Boris", "2026-05-01T09:05:00+03:00", "2",
                                                     {question(1, 1), question(2, std::nullopt)})));
    ResultsPage page;
    page.openFolder(folder_.path());
    page.reload();
    ASSERT_EQ(page.filter().rowCount(), 2);
    const std::vector<Attempt> attempts = page.attempts().attempts();
    // The figures expected on the page are computed from the attempts it loaded, by the summary
    // class itself, so the wording of the grades is not repeated here.
    const ResultsSummary summary(attempts);
    ASSERT_EQ(summary.grades().size(), 2u);
    EXPECT_TRUE(page.gradesText().contains(summary.grades()[0].grade + ": 1"));
    // Anna alone was right in each question, which makes one of two.
    EXPECT_TRUE(page.questionsText().contains("1 of 2 (50%)"));
    QString reason;
    ASSERT_TRUE(page.saveAs(path("out.csv"), reason));
    std::vector<Attempt> reviewed = attempts;
    // The saved file must equal the bytes that the converter gives for the same attempts.
    EXPECT_EQ(readAll(path("out.csv")), resultsCsv(reviewed, ResultsReview(reviewed)));
    // The class list as printed: every student with the grade.
    const QString printed = page.classListHtml();
    EXPECT_TRUE(printed.contains("<td>Anna</td>") && printed.contains("<td>Boris</td>"));

    // A student's answers on Enter or a double click, question by question.
    QStringList answers;
    // The dialog is modal and holds up the activation below until it closes, so it has to be read
    // from a timer that fires inside its event loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&answers, &poll] {
        QWidget *dialog = QApplication::activeModalWidget();
        // The timer can fire before the dialog is up; that tick does nothing and the next one
        // looks again.
        if (dialog == nullptr)
            return;
        // Stopped before the table is read, so the answers are gathered once.
        poll.stop();
        // The verdicts are taken from the fourth column. Closing the dialog afterwards lets the
        // activation return to the test.
        if (auto *table = dialog->findChild<QTableWidget *>())
            for (int row = 0; row < table->rowCount(); ++row)
                answers << table->item(row, 3)->text();
        dialog->close();
    });
    // Has to run before the activation, because no line of the test is reached while the dialog is
    // open.
    poll.start(10);
    auto *view = page.findChild<QTableView *>("attemptsTable");
    page.show();
    emit view->activated(view->model()->index(1, AttemptsModel::Student));
    // Row 1 is Boris: the question left unanswered reads as "wrong", like the one answered badly.
    EXPECT_EQ(answers, (QStringList{"wrong", "wrong"}));

    // A filter that matches no student empties the table, and the grades' text follows the
    // filtered rows.
    page.setFilter({}, QStringLiteral("nothing"));
    EXPECT_EQ(page.filter().rowCount(), 0);
    EXPECT_TRUE(page.gradesText().contains("no attempts"));
}

TEST_F(TeacherFolder, LessonShowsResultFilesAsTheyCome) {
    using namespace ResultSamples;
    QDir(folder_.path()).mkdir("results");
    writeAll(path("quiz.ini"), "[test]\nresults = results\n");
    // This file is there before the watch begins, so it must not count as an arrival; the empty
    // list below checks it.
    writeAll(path("results/old.json"),
             bytesOf(attempt("Old", "2026-05-01T08:00:00+03:00", "5", {question(1, 2)})));
    LessonPage page;
    page.openFolder(folder_.path());
    ASSERT_TRUE(page.watchResults());
    EXPECT_EQ(page.arrivals().rowCount(), 0);
    // The spy is set up before the file is written, so the arrival cannot be missed.
    QSignalSpy arrived(&page, &LessonPage::arrived);
    writeAll(path("results/new.json"),
             bytesOf(attempt("New", "2026-05-01T09:00:00+03:00", "5", {question(1, 2)})));
    // The wait runs the event loop until the arrival is reported, for at most ten seconds.
    ASSERT_TRUE(arrived.wait(10000));
    ASSERT_EQ(page.arrivals().rowCount(), 1);
    EXPECT_EQ(page.arrivals().attempts()[0].student, "New");
    page.stop();
}

TEST_F(TeacherFolder, WindowIsRussianWithItsTabsNamed) {
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they are cleared for the Russian
    // setting to count. All this comes before the language is installed, and that before the
    // window makes its texts.
    qputenv("LANG", "ru_RU.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    installTeacherLanguage();
    TeacherWindow window;
    ASSERT_TRUE(window.openFolder(folder_.path()));
    EXPECT_EQ(window.windowTitle(),
              QString::fromUtf8("Тесты — ") + QFileInfo(folder_.path()).fileName());
    auto *tabs = window.findChild<QTabWidget *>("tabs");
    QStringList names;
    // The ampersands that mark the keyboard shortcuts are removed, so the names can be compared as
    // they are read.
    for (int i = 0; i < tabs->count(); ++i)
        names << tabs->tabText(i).remove(u'&');
    EXPECT_EQ(names, QString::fromUtf8("Вопросы,Настройки,Урок,Результаты").split(u','));
    // The folder goes first in the folders opened last once the window is up.
    window.show();
    // The list is updated from the event loop after the window shows, so the test waits for it
    // instead of reading it at once.
    EXPECT_TRUE(QTest::qWaitFor([this] {
        return TeacherWindow::recentFolders().value(0) ==
               QFileInfo(folder_.path()).absoluteFilePath();
    }));
}

} // namespace

namespace {

// The check's findings stand beside their question and follow the typing: an
// answer naming no option is an error there, and gone once an option is right.
TEST_F(TeacherFolder, FindingsFollowTheTyping) {
    // Q2 has two options and names the seventh, which gives one error; Q1 has none.
    writeAll(path("1.dat"), "2\r\nQ1\r\na\r\nb\r\notvet\r\n1\r\nQ2\r\nc\r\nd\r\notvet\r\n7\r\n");
    QUndoGroup group;
    QuestionsPage page(group);
    page.openFolder(folder_.path());
    // Runs the check at once, so the test does not depend on when the page would start it by
    // itself.
    page.checkNow();
    QuestionListModel &model = page.model(Subject::Informatics);
    // The model counts questions from 0, so 1 is Q2.
    ASSERT_EQ(model.findingsOf(1).size(), 1u);
    EXPECT_EQ(model.findingsOf(1)[0].severity, Report::Severity::Error);
    EXPECT_TRUE(model.findingsOf(0).empty());
    // With a single finding the table's cell holds exactly its text.
    EXPECT_EQ(model.data(model.index(1, QuestionListModel::Findings)).toString(),
              model.findingsOf(1)[0].text);
    page.showQuestion(1);
    auto *list = page.findChild<QListWidget *>("questionFindings");
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().contains(model.findingsOf(1)[0].text));
    // The buttons are looked up after Q2 is shown, since they belong to the question on display.
    // Index 1 is its option "d", which makes the answer 2.
    page.findChildren<QRadioButton *>()[1]->click();
    page.checkNow();
    EXPECT_TRUE(model.findingsOf(1).empty());
    // The list beside the question must be emptied along with the model.
    EXPECT_EQ(list->count(), 0);
}

// The files opened are checked without being asked, once the page has shown.
TEST_F(TeacherFolder, FilesOpenedAreCheckedOnceThePageShows) {
    writeAll(path("1.dat"), "2\r\nQ1\r\na\r\nb\r\notvet\r\n1\r\nQ2\r\nc\r\nd\r\notvet\r\n7\r\n");
    QUndoGroup group;
    QuestionsPage page(group);
    page.openFolder(folder_.path());
    page.show();
    QuestionListModel &model = page.model(Subject::Informatics);
    // Nothing here asks for a check; waiting runs the event loop, from which the page starts it.
    EXPECT_TRUE(QTest::qWaitFor([&model] { return !model.findingsOf(1).empty(); }));
}

// The file not shown is read when first asked for, from the folder opened
// last, and checked once the page shows as the one shown is.
TEST_F(TeacherFolder, FileNotShownIsReadFromTheFolderOpenedLast) {
    QTemporaryDir other;
    // Its second question names option 7 of two, so that the check has something to find at the
    // end.
    const std::string russian = "2 Q1\r\na\r\nb\r\notvet\r\n1\r\nQ2\r\nc\r\nd\r\notvet\r\n7\r\n";
    writeAll(other.filePath("1.dat"), readAll(path("1.dat")));
    writeAll(other.filePath("02.dat"), russian);
    QUndoGroup group;
    QuestionsPage page(group);
    // Neither opening shows 02.dat. The second one must make the page forget the first folder as
    // the place to read it from.
    page.openFolder(folder_.path());
    page.openFolder(other.path());
    EXPECT_FALSE(page.isModified());
    QString reason;
    // The test has not asked for the Russian model yet. Saving now must leave the file's bytes as
    // they are and not write an unread document over them.
    ASSERT_TRUE(page.save(reason)) << reason.toStdString();
    EXPECT_EQ(readAll(other.filePath("02.dat")), russian);
    // The first request for this model: its document has to come from the second folder, with two
    // questions and not the nine of the first.
    QuestionListModel &model = page.model(Subject::Russian);
    EXPECT_EQ(model.document().bytes(), russian);
    EXPECT_EQ(model.rowCount(), 2);
    page.show();
    EXPECT_TRUE(QTest::qWaitFor([&model] { return !model.findingsOf(1).empty(); }));
}

// The quiz's view of a question stands beside it only while the check finds
// that the window cuts it: its text, or one of its options.
TEST_F(TeacherFolder, QuizPreviewOnlyBesideACutQuestion) {
    // Far too long for the quiz's window. It is the text of the first question and an option of
    // the third, while the second stays short.
    const std::string longText(120, 'W');
    writeAll(path("1.dat"), "3\r\n" + longText + "\r\na\r\nb\r\notvet\r\n1\r\nQ2\r\nc\r\nd\r\n" +
                                "otvet\r\n1\r\nQ3\r\n" + longText + "\r\nd\r\notvet\r\n2\r\n");
    QUndoGroup group;
    QuestionsPage page(group);
    page.openFolder(folder_.path());
    page.checkNow();
    QuestionListModel &model = page.model(Subject::Informatics);
    auto *preview = page.findChild<QWidget *>("quizPreviewArea");
    // clang-format off
    const struct { int row; bool cut; } cases[] = {
        //  row  cut
        {   0,   true  },
        {   1,   false },
        {   2,   true  },
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        page.showQuestion(c.row);
        // The finding and the preview are checked separately against the same flag, so neither can
        // be wrong unseen.
        EXPECT_EQ(!model.findingsOf(c.row).empty(), c.cut);
        // The page itself is not shown, so isVisible() would be false throughout; this asks
        // whether the preview would be seen if the page were.
        EXPECT_EQ(preview->isVisibleTo(&page), c.cut);
    }
    // Shortened, the text is cut no more, and the preview goes.
    page.showQuestion(0);
    auto *text = page.findChild<QLineEdit *>("questionText");
    // The typed text replaces the long one instead of being added to it.
    text->selectAll();
    QTest::keyClicks(text, "Q1");
    // The preview follows the findings, so the check has to run again before it can go.
    page.checkNow();
    EXPECT_TRUE(model.findingsOf(0).empty());
    EXPECT_FALSE(preview->isVisibleTo(&page));
}

} // namespace

namespace {

TEST_F(TeacherFolder, AikenImportAddsQuestionsAsOneEditAndExportIsQuizFiles) {
    // One question marks its options with a bracket and the other with a dot, and both forms must
    // be read. "ANSWER: B" is the second letter, so the right option is 2.
    writeAll(path("bank.txt"), "Сколько будет 2+2?\nA) 3\nB) 4\nANSWER: B\n\n"
                               "Столица России?\nA. Москва\nB. Казань\nANSWER: A\n");
    QUndoGroup group;
    QuestionsPage page(group);
    page.openFolder(folder_.path());
    QString findings;
    ASSERT_TRUE(page.importBank(path("bank.txt"), BankFormat::Aiken, findings))
        << findings.toStdString();
    QuestionListModel &model = page.model(Subject::Informatics);
    // The nine questions of the sample and the two imported; the new ones go to the end, the first
    // of them at index 9.
    ASSERT_EQ(model.rowCount(), 11);
    EXPECT_EQ(model.document().question(9),
              (Question{cp1251("Сколько будет 2+2?"), {"3", "4"}, 2}));
    // Two questions came in, but a single undo has to remove both.
    EXPECT_EQ(page.undoStack(Subject::Informatics).count(), 1);

    ASSERT_TRUE(page.exportBank(path("out.txt"), BankFormat::Aiken, findings))
        << findings.toStdString();
    std::ostringstream out;
    std::ostringstream err;
    // The imported questions are not saved to 1.dat, so the expected export is made from the
    // page's current bytes, written to a file of their own.
    writeAll(path("edited.dat"), model.document().bytes());
    {
        // The block ends the replacement's life before the exported file is read below.
        FileReplacement expected(path("expected.txt").toStdString(), true);
        ASSERT_EQ(exportAiken(path("edited.dat").toStdString(), Subject::Informatics, expected,
                              "expected.txt", out, err),
                  0);
    }
    EXPECT_EQ(readAll(path("out.txt")), readAll(path("expected.txt")));

    // Undoing the import leads back to the sample's bytes, its count line included.
    page.undoStack(Subject::Informatics).undo();
    EXPECT_EQ(model.document().bytes(), readAll(SAMPLES_DIR "/1.dat"));
    // A question with one option and no answer line. The import must refuse it, say why, and leave
    // the nine questions as they are.
    writeAll(path("broken.txt"), "Question\nA) yes\n");
    EXPECT_FALSE(page.importBank(path("broken.txt"), BankFormat::Aiken, findings));
    EXPECT_FALSE(findings.isEmpty());
    EXPECT_EQ(model.rowCount(), 9);
}

// Each bank format through quiz-file's own converters: the questions
// exported and imported back are the questions the file had, as one edit,
// and the export is the file quiz-file export writes.
TEST_F(TeacherFolder, BanksExportedAndImportedBackAreTheSameQuestions) {
    // clang-format off
    const struct { BankFormat format; const char *name; } cases[] = {
        //  format                  bank
        {   BankFormat::Aiken,      "bank.txt"  },
        {   BankFormat::Gift,       "bank.gift" },
        {   BankFormat::MoodleXml,  "bank.xml"  },
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new page for each format starts with an empty undo stack. Nothing is saved, so each
        // one opens the same 1.dat.
        QUndoGroup group;
        QuestionsPage page(group);
        page.openFolder(folder_.path());
        QuestionListModel &model = page.model(Subject::Informatics);
        // A copy, not a reference: the import below changes the model's document.
        const QuestionDocument before = model.document();
        QString findings;
        ASSERT_TRUE(page.exportBank(path(c.name), c.format, findings)) << findings.toStdString();
        // The converter takes a path, so the document is written out for it; the page exports the
        // same questions from its own document.
        writeAll(path("edited.dat"), before.bytes());
        std::ostringstream out;
        std::ostringstream err;
        {
            FileReplacement expected(path("expected").toStdString(), true);
            ASSERT_EQ(exportBank(path("edited.dat").toStdString(), Subject::Informatics, c.format,
                                 expected, "expected", out, err),
                      0);
        }
        EXPECT_EQ(readAll(path(c.name)), readAll(path("expected")));

        ASSERT_TRUE(page.importBank(path(c.name), c.format, findings)) << findings.toStdString();
        // The questions imported are added to those already there, so nine become eighteen and
        // question i returns at index 9 + i.
        ASSERT_EQ(model.document().count(), 2 * before.count());
        for (std::size_t i = 0; i < before.count(); ++i)
            EXPECT_EQ(model.document().question(before.count() + i), before.question(i));
        // The export is not an edit, and the import is one, however many questions it brings.
        EXPECT_EQ(page.undoStack(Subject::Informatics).count(), 1);
    }
}

TEST_F(TeacherFolder, UnicodeFileIsRecodedAsOneEdit) {
    const std::string sample = readAll(SAMPLES_DIR "/02.dat");
    // The same text as the sample, stored as UTF-8; recoding must bring back exactly the sample's
    // Windows-1251 bytes.
    writeAll(path("02.dat"), decodeCp1251(sample).toUtf8().toStdString());
    QUndoGroup group;
    QuestionsPage page(group);
    page.openFolder(folder_.path());
    // Each file is judged by itself: 1.dat is still the Windows-1251 sample.
    EXPECT_TRUE(page.isUnicode(Subject::Russian));
    EXPECT_FALSE(page.isUnicode(Subject::Informatics));
    QString findings;
    ASSERT_TRUE(page.recode(Subject::Russian, findings)) << findings.toStdString();
    EXPECT_EQ(page.model(Subject::Russian).document().bytes(), sample);
    EXPECT_FALSE(page.isUnicode(Subject::Russian));
    // The undo brings back the UTF-8 bytes, and the page's answer has to follow the document and
    // not stay as the recoding left it.
    page.undoStack(Subject::Russian).undo();
    EXPECT_TRUE(page.isUnicode(Subject::Russian));
}

} // namespace

namespace {

// A question's picture goes under the quiz's name for its number, and goes
// along when the question moves; a deleted question's picture goes with it.
TEST_F(TeacherFolder, PicturesMoveWithTheirQuestions) {
    // One picture in each format, PNG and JPEG, to show that each keeps its own extension under
    // its new name.
    QImage red(8, 6, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(path("red.png"), "PNG"));
    QImage blue(8, 6, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(path("blue.jpg"), "JPEG"));
    // Files are compared by their bytes: a JPEG decoded and written again would not be the same
    // file.
    const std::string redBytes = readAll(path("red.png"));
    const std::string blueBytes = readAll(path("blue.jpg"));
    QUndoGroup group;
    QuestionsPage page(group);
    page.openFolder(folder_.path());
    page.showQuestion(0);
    // The picture goes to the question on display, so showQuestion() has to come before each call.
    ASSERT_TRUE(page.setPicture(path("red.png")));
    page.showQuestion(2);
    ASSERT_TRUE(page.setPicture(path("blue.jpg")));
    // A question file is no picture and is refused. The picture set just before must not suffer,
    // as the saved files show.
    EXPECT_FALSE(page.setPicture(path("02.dat")));
    EXPECT_TRUE(page.isModified());
    QString reason;
    ASSERT_TRUE(page.save(reason)) << reason.toStdString();
    // The name is made of the file's 1 and the question's number from 1: index 0 gives 1-1 and
    // index 2 gives 1-3.
    EXPECT_EQ(readAll(path("1-1.png")), redBytes);
    EXPECT_EQ(readAll(path("1-3.jpg")), blueBytes);
    EXPECT_FALSE(page.isModified());

    // Moving the first question down makes it number 2, so its picture becomes 1-2. The third is
    // not touched by that move and is then deleted with its picture.
    page.showQuestion(0);
    page.findChild<QPushButton *>("downButton")->click();
    page.showQuestion(2);
    page.findChild<QPushButton *>("removeQuestionButton")->click();
    ASSERT_TRUE(page.save(reason)) << reason.toStdString();
    EXPECT_EQ(readAll(path("1-2.png")), redBytes);
    // Saving also has to remove the old names, or the quiz would show the red picture beside the
    // question that is now first.
    EXPECT_FALSE(QFile::exists(path("1-1.png")));
    EXPECT_FALSE(QFile::exists(path("1-3.jpg")));

    QUndoStack &stack = page.undoStack(Subject::Informatics);
    // Two steps take back the removal and then the move; the two edits that set the pictures
    // remain.
    stack.undo();
    stack.undo();
    ASSERT_TRUE(page.save(reason)) << reason.toStdString();
    EXPECT_EQ(readAll(path("1-1.png")), redBytes);
    // The file was gone from the disk after the last save, so its bytes must have been kept for
    // the undo to restore them.
    EXPECT_EQ(readAll(path("1-3.jpg")), blueBytes);
    EXPECT_FALSE(QFile::exists(path("1-2.png")));
    EXPECT_EQ(readAll(path("1.dat")), readAll(SAMPLES_DIR "/1.dat"));
    // A folder opened again finds them where the quiz does.
    QuestionsPage again(group);
    again.openFolder(folder_.path());
    // The first question's picture is read as PNG, and the third gives the bytes of the JPEG file.
    EXPECT_TRUE(again.model(Subject::Informatics).document().picture(0).png);
    EXPECT_EQ(*again.model(Subject::Informatics).document().picture(2).bytes, blueBytes);
}

} // namespace

namespace {

// Tab and Shift+Tab leave every list and table of every tab, which Qt's
// views would keep for moving between their cells; and every control that
// takes the focus has a name of its own.
TEST_F(TeacherFolder, TabLeavesEveryListAndTableAndEveryControlIsNamed) {
    TeacherWindow window;
    ASSERT_TRUE(window.openFolder(folder_.path()));
    window.show();
    window.activateWindow();
    // Keyboard focus belongs to an active window; until then focusWidget() would not name the view
    // that was given it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto *tabs = window.findChild<QTabWidget *>("tabs");
    // Counts the views really tried, so that a search finding nothing fails at the end instead of
    // passing in silence.
    int views = 0;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        // A page made as its tab first shows reads its folder from the event
        // loop, and shows what it adds then.
        QApplication::processEvents();
        for (QAbstractItemView *view : tabs->widget(tab)->findChildren<QAbstractItemView *>()) {
            // Views on hidden pages cannot take the focus, and a list directly inside a combo box
            // is part of that control.
            if (!view->isVisible() || qobject_cast<QComboBox *>(view->parentWidget()))
                continue;
            SCOPED_TRACE(view->objectName().toStdString());
            ++views;
            for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
                // The focus is put back for each key, because the key before it has moved it away.
                view->setFocus();
                ASSERT_EQ(QApplication::focusWidget(), view);
                // Shift+Tab reaches Qt as Key_Backtab with the Shift modifier, so both are sent.
                QTest::keyClick(view, key,
                                key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                EXPECT_NE(QApplication::focusWidget(), view);
            }
        }
        for (QWidget *control : tabs->widget(tab)->findChildren<QWidget *>()) {
            // The parts inside a view or a combo box are passed over, since the control around
            // them is what the user meets. Hidden widgets and those that take no focus need no
            // name here.
            if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus ||
                qobject_cast<QAbstractItemView *>(control->parentWidget()) ||
                qobject_cast<QComboBox *>(control->parentWidget()))
                continue;
            // A button's and a label's own text name it.
            const auto *button = qobject_cast<QAbstractButton *>(control);
            const auto *label = qobject_cast<QLabel *>(control);
            EXPECT_TRUE(!control->accessibleName().isEmpty() ||
                        (button != nullptr && !button->text().isEmpty()) ||
                        (label != nullptr && !label->text().isEmpty()))
                << control->metaObject()->className() << " " << control->objectName().toStdString();
        }
    }
    // A lower limit, so that another list or table in the window does not break the test.
    EXPECT_GE(views, 5);
}

} // namespace

namespace {

// Each option's own buttons: moved up with the right mark along, deleted,
// and a new one added after the last, each one edit.
TEST_F(TeacherFolder, OptionButtonsEditTheQuestion) {
    QUndoGroup group;
    QuestionsPage page(group);
    page.show();
    page.openFolder(folder_.path());
    page.showQuestion(0);
    const Question before = page.model(Subject::Informatics).document().question(0);
    // The numbers expected below rest on this: option 2 moved up makes the right one 1, and
    // deleting it then leaves 0.
    ASSERT_EQ(before.right, 2);
    // Each option's row has its buttons up, down and delete, in that order.
    enum { Up, Down, Delete };
    // Looks the button up anew on each call, because an edit may replace the rows. Delete of the
    // second option is 1 * 3 + 2, index 5 of the buttons shown; an index past the end gives a null
    // pointer.
    const auto button = [&page](std::size_t option, int which) {
        // New rows show once the events of their layout have run.
        QCoreApplication::processEvents();
        QList<QToolButton *> shown;
        for (QToolButton *found :
             page.findChild<QWidget *>("optionsArea")->findChildren<QToolButton *>())
            if (!found->parentWidget()->isHidden()) // rows being retired are hidden
                shown << found;
        return shown.value(qsizetype(option * 3 + std::size_t(which)));
    };
    ASSERT_NE(button(1, Up), nullptr);
    button(1, Up)->click();
    QCoreApplication::processEvents();
    Question now = page.model(Subject::Informatics).document().question(0);
    EXPECT_EQ(now.options[0], before.options[1]);
    // The mark belongs to the option and not to its place, so it moves from 2 to 1 along with the
    // text.
    EXPECT_EQ(now.right, 1);
    button(0, Delete)->click();
    QCoreApplication::processEvents();
    now = page.model(Subject::Informatics).document().question(0);
    EXPECT_EQ(now.options.size(), before.options.size() - 1);
    // The right option was the one deleted. 0 means that none is right, and the mark does not pass
    // to a neighbour.
    EXPECT_EQ(now.right, 0);
    page.findChild<QPushButton *>("addOptionButton")->click();
    QCoreApplication::processEvents();
    now = page.model(Subject::Informatics).document().question(0);
    EXPECT_EQ(now.options.size(), before.options.size());
    // The new option comes last and empty, and it brings the number of options back to what it
    // was.
    EXPECT_EQ(now.options.back(), "");
    EXPECT_EQ(page.undoStack(Subject::Informatics).count(), 3);
    // All the way back: the options, their order and the right one have to equal the question as
    // first read.
    while (page.undoStack(Subject::Informatics).canUndo())
        page.undoStack(Subject::Informatics).undo();
    EXPECT_EQ(page.model(Subject::Informatics).document().question(0), before);
}

} // namespace

// A killed attempt read as "killed" in the teacher's table.
TEST(TeacherAttempts, StartAndEndReadAsTheReportsWriteThem) {
    Attempt killed;
    killed.startedUtcMs = 1777615800000;
    killed.end = QStringLiteral("killed");
    AttemptsModel model;
    // A single attempt, so both cells are read from row 0.
    model.setAttempts({killed});
    // The expected text comes from the function that the reports use. The check after it makes
    // sure that the cell shows words for the user and not the stored value.
    EXPECT_EQ(model.index(0, AttemptsModel::End).data().toString(),
              ReportText::endText(killed.end));
    EXPECT_NE(model.index(0, AttemptsModel::End).data().toString(), killed.end);
    // The time is shown in the local zone; going through the same function keeps the test
    // independent of the machine's zone.
    EXPECT_EQ(model.index(0, AttemptsModel::Started).data().toString(),
              ReportText::localTime(killed.startedUtcMs));
}

namespace {

// The menu bar's extension icon, looked up when first drawn, is the desktop
// style's own; every other icon comes from the style as it is.
TEST(TeacherStyle, DeferredIconIsTheStylesOwn) {
    const auto style = std::make_unique<DeferredIconStyle>();
    // A second instance of the style that the deferring one wraps, made by its name, gives the
    // icons to compare with.
    const std::unique_ptr<QStyle> base(QStyleFactory::create(style->baseStyle()->name()));
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ArrowUp}) {
        SCOPED_TRACE(int(icon));
        const QIcon deferred = style->standardIcon(icon);
        const QIcon own = base->standardIcon(icon);
        // Two null icons would agree in everything below, so an empty one is ruled out first.
        EXPECT_FALSE(deferred.isNull());
        EXPECT_EQ(deferred.availableSizes(), own.availableSizes());
        // Equal sizes do not prove equal drawings, so the pixels are compared too, at two sizes.
        for (const int side : {16, 32})
            EXPECT_EQ(deferred.pixmap(side).toImage(), own.pixmap(side).toImage());
    }
}

} // namespace
