// «Урок» with a real quiz-server: the lesson started from the page on a free
// port, students answering through the protocol over HTTPS (a scripted client
// on Qt's network classes), their rows appearing and changing state, and the
// lesson's end closing every open attempt and stopping the server.
#include "teacher/window/LessonPage.h"
#include "teacher/window/LessonRowsModel.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// GoogleTest finds this overload by argument-dependent lookup, so it stays in the global
// namespace, where QString lives, and outside the unnamed one below. A failed comparison then
// prints readable text.
void PrintTo(const QString &text, std::ostream *out) { *out << text.toStdString(); }

namespace {

// The limit of a single wait, in milliseconds. A wait ends as soon as its signal or condition
// comes, so the length costs time only in a failing run.
constexpr int kWait = 60000;

// Each question is its text, its options, the line "otvet" and the number of the right option. The
// leading 3 is the total that the rows show as "1 of 3".
const char kQuestions[] = "3\n"
                          "Q one?\nA1\nA2\nA3\notvet\n2\n"
                          "Q two?\nB1\nB2\notvet\n1\n"
                          "Q three?\nC1\nC2\nC3\nC4\notvet\n4\n";

// A failed ASSERT leaves this helper alone, not the test that called it; the failure is still
// recorded. The file is flushed and closed as it goes out of scope.
void writeAll(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A student's program, scripted: one request at a time over HTTPS.
class Student {
  public:
    explicit Student(const QString &hostAndPort)
        : base_(QStringLiteral("https://") + hostAndPort) {}

    // The reply's status and its JSON object.
    std::pair<int, QJsonObject> request(const QByteArray &method, const QString &path,
                                        const QJsonObject &body = {}) {
        QNetworkRequest request(QUrl(base_ + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        // The token is empty until begin() has stored one, so the request that opens an attempt
        // goes out without authorization and the later ones carry it.
        if (!token_.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token_);
        // The change is made on a copy given to this one request; Qt's default TLS configuration
        // stays as it was.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        request.setSslConfiguration(tls);
        // Any method but POST is sent as a GET, and its body is dropped.
        QNetworkReply *reply = method == "POST"
                                   ? network_.post(request, QJsonDocument(body).toJson())
                                   : network_.get(request);
        // The nested loop makes the call synchronous for the test while the page's own timers and
        // signals keep running on the same thread.
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // Deletion waits for the event loop, so the reply can still be read in the return below.
        reply->deleteLater();
        // Without an HTTP answer the attribute is an invalid variant and the status reads 0; a
        // body that is no JSON object gives an empty object.
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                QJsonDocument::fromJson(reply->readAll()).object()};
    }

    // Opens an attempt and keeps its number and token, which answer() needs. A reply without these
    // fields leaves the number "0" and the token empty.
    int begin(const QString &code, const QString &name) {
        const auto [status, attempt] =
            request("POST", QStringLiteral("/api/v1/attempts"),
                    {{"subject", "1.dat"}, {"code", code}, {"student", name}, {"class", "5A"}});
        id_ = QString::number(attempt.value("attempt").toInteger());
        token_ = attempt.value("token").toString().toLatin1();
        return status;
    }

    // Answers the current question with its first option.
    int answer() {
        const QString at = QStringLiteral("/api/v1/attempts/%1/").arg(id_);
        // The server says which place is current and the answer has to name it, so the question is
        // fetched before each answer.
        const int place = request("GET", at + "question").second.value("place").toInt();
        // Option 1 is right for the second question alone; the test follows states and progress,
        // not grades.
        return request("POST", at + "answers", {{"place", place}, {"option", 1}}).first;
    }

  private:
    QNetworkAccessManager network_;
    QString base_;
    QString id_;
    QByteArray token_;
};

class LessonWithServer : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(scratch_.isValid());
        QDir(scratch_.path()).mkdir("test");
        writeAll(folder() + "/1.dat", kQuestions);
        writeAll(folder() + "/quiz.ini", "[test]\nresults = results\n");
        page_.setServer(QStringLiteral(QUIZ_SERVER), scratch_.filePath("data"));
        page_.openFolder(folder());
    }
    QString folder() const { return scratch_.filePath("test"); }
    QSpinBox *port() { return page_.findChild<QSpinBox *>("port"); }

    // The row of the student named, -1 when there is none.
    int rowOf(const QString &name) const {
        const LessonRowsModel &rows = page_.students();
        for (int row = 0; row < rows.rowCount(); ++row)
            if (rows.index(row, LessonRowsModel::Student).data().toString() == name)
                return row;
        return -1;
    }
    // An absent student gives an empty string, so a comparison fails plainly instead of reading
    // the model at row -1.
    QString cell(const QString &name, int column) const {
        const int row = rowOf(name);
        return row < 0 ? QString() : page_.students().index(row, column).data().toString();
    }
    QString stateOf(const QString &name) const {
        const int row = rowOf(name);
        return row < 0 ? QString() : page_.students().stateOf(row);
    }

    // Declared before the page so that it is destroyed after it: the folder outlasts everything
    // the page holds open there.
    QTemporaryDir scratch_;
    LessonPage page_;
};

TEST_F(LessonWithServer, RowsFollowTheStudentsAndTheEndClosesOpenAttempts) {
    // Port 0 lets the system choose a free one; the number chosen is read from the board's address
    // below.
    port()->setValue(0);
    QSignalSpy started(&page_, &LessonPage::lessonStarted);
    page_.findChild<QPushButton *>("startButton")->click();
    // The signal may come during the click itself, and wait() counts new emissions only, so the
    // count is looked at first. The stop below is awaited in the same way.
    ASSERT_TRUE(started.count() > 0 || started.wait(kWait)) << page_.stateText().toStdString();
    EXPECT_TRUE(QRegularExpression("^\\d{6}$").match(page_.boardCode()).hasMatch());
    EXPECT_TRUE(
        QRegularExpression("^server = .+:\\d+#[0-9a-f]{64}$").match(page_.iniLine()).hasMatch())
        << page_.iniLine().toStdString();
    EXPECT_FALSE(page_.findChild<QPushButton *>("startButton")->isEnabled());
    EXPECT_FALSE(port()->isEnabled());

    // Only the part after the last colon is kept, so "host:4433" gives "4433", and the students
    // reach the server over the loopback address.
    const QString local = "127.0.0.1:" + page_.boardAddress().section(u':', -1);
    Student wrongCode(local);
    // A refused student gets no row: the count below is still 2 after three attempts to begin.
    EXPECT_EQ(wrongCode.begin("not the code", "Nobody"), 403);
    Student first(local), second(local);
    ASSERT_EQ(first.begin(page_.boardCode(), "Ivanov Ivan"), 201);
    ASSERT_EQ(second.begin(page_.boardCode(), "Petrova Anna"), 201);
    // Rows arrive some time after the server's reply. The second student began last, so that row
    // is the one waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf("Petrova Anna") >= 0; }, kWait));
    EXPECT_EQ(page_.students().rowCount(), 2);
    EXPECT_EQ(stateOf("Ivanov Ivan"), "answering");
    EXPECT_EQ(cell("Ivanov Ivan", LessonRowsModel::Question), "1 of 3");
    EXPECT_EQ(cell("Ivanov Ivan", LessonRowsModel::Class), "5A");

    // Three answers use up all three questions and finish the first attempt; the single answer of
    // the second student moves it to "2 of 3" and leaves it open for the stop to close.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(first.answer(), 200);
    ASSERT_EQ(second.answer(), 200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stateOf("Ivanov Ivan") == "finished"; }, kWait));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return cell("Petrova Anna", LessonRowsModel::Question) == "2 of 3"; }, kWait));
    EXPECT_EQ(stateOf("Petrova Anna"), "answering");

    QSignalSpy ended(&page_, &LessonPage::lessonEnded);
    page_.findChild<QPushButton *>("stopButton")->click();
    ASSERT_TRUE(ended.count() > 0 || ended.wait(kWait)) << page_.stateText().toStdString();
    EXPECT_EQ(stateOf("Petrova Anna"), "closed");
    EXPECT_EQ(stateOf("Ivanov Ivan"), "finished");
    EXPECT_FALSE(page_.isRunning());
    EXPECT_TRUE(page_.findChild<QPushButton *>("startButton")->isEnabled());
    // The server wrote both results as the classroom mode does, and answers no more.
    EXPECT_EQ(QDir(folder() + "/results").entryList({"*.json"}, QDir::Files).size(), 2);
    // A connection that fails gives status 0 from request(), which satisfies this as well as an
    // HTTP refusal does.
    EXPECT_NE(second.answer(), 200);
}

TEST_F(LessonWithServer, AServerThatCannotStartIsSaid) {
    // Holds its port for the whole test, so the server of the first case finds it in use.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::AnyIPv4, 0));
    // Three failures at three stages: the server runs but cannot listen, the program does not
    // exist, and no program is set at all.
    const struct {
        QString program;
        int port;
        const char *says;
    } cases[] = {
        {QStringLiteral(QUIZ_SERVER), taken.serverPort(), "did not start: cannot listen"},
        {scratch_.filePath("no-such-program"), 0, "cannot be started"},
        {QString(), 0, "not installed"},
    };
    // One page goes through all the cases, so each later one also shows that a failed start leaves
    // the page able to try again.
    for (const auto &c : cases) {
        page_.setServer(c.program, scratch_.filePath("data"));
        port()->setValue(c.port);
        // A new spy for each case keeps the messages apart: the first emission it holds belongs to
        // this case.
        QSignalSpy failed(&page_, &LessonPage::failed);
        page_.startLesson();
        ASSERT_TRUE(failed.count() > 0 || failed.wait(kWait)) << c.says;
        EXPECT_TRUE(failed.first().first().toString().contains(c.says))
            << failed.first().first().toString().toStdString();
        EXPECT_FALSE(page_.isRunning());
        EXPECT_TRUE(page_.findChild<QPushButton *>("startButton")->isEnabled());
    }
}

} // namespace
