// The quiz window on a real quiz-server, started on a free port of 127.0.0.1.
#include "ModalAnswers.h"
#include "ScratchFiles.h"
#include "client/SavedAttempts.h"
#include "client/ServerClient.h"
#include "core/ServerAddress.h"
#include "platform/widgets/TBitBtn.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TMenuItem.h"
#include "platform/widgets/TRadioGroup.h"
#include "window/NameDialog.h"
#include "window/QuestionPicture.h"
#include "window/ReviewWindow.h"
#include "window/Unit1.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace {

// Three questions, right options 2, 1 and 2.
const char *const threeQuestions = "3\r\nQ one?\r\nA1\r\nA2\r\notvet\r\n2\r\n"
                                   "Q two?\r\nB1\r\nB2\r\notvet\r\n1\r\n"
                                   "Q three?\r\nC1\r\nC2\r\notvet\r\n2\r\n";

// quiz-server FOLDER --listen 127.0.0.1:PORT --data DATA, waited for until it
// prints its lesson.
class TestServer {
  public:
    TestServer(const QString &folder, const QString &data, quint16 port = 0) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(qEnvironmentVariable("QUIZ_SERVER"),
                       {folder, QStringLiteral("--listen"),
                        QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("--data"), data,
                        QStringLiteral("--code"), QStringLiteral("123456")});
        QByteArray out;
        while (!out.contains("code: ") && process_.waitForReadyRead(60000))
            out += process_.readAllStandardOutput();
        for (const QByteArray &line : out.split('\n'))
            if (line.startsWith("address: "))
                address = QString::fromLatin1(line.mid(9).trimmed());
        QFile key(data + QStringLiteral("/teacher.key"));
        if (key.open(QIODevice::ReadOnly))
            teacherKey = QString::fromLatin1(key.readAll().trimmed());
    }
    ~TestServer() { stop(); }
    void stop() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        process_.waitForFinished(30000);
    }
    quint16 port() const { return ServerAddress::parse(address)->port; }

    QString address; // HOST:PORT#FINGERPRINT
    QString teacherKey;

  private:
    QProcess process_;
};

// What the server's lesson list says of every attempt, as the teacher asks it.
QJsonArray lesson(const TestServer &server) {
    ServerClient client(*ServerAddress::parse(server.address));
    QJsonArray attempts;
    bool done = false;
    client.send("GET", QStringLiteral("/api/v1/lesson"), {}, server.teacherKey,
                [&](const ServerClient::Reply &reply) {
                    attempts = reply.body.value(QStringLiteral("attempts")).toArray();
                    done = true;
                });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 60000));
    return attempts;
}

ModalAnswers::Answer giveNameAndCode(const char *student, const char *code) {
    return [=](QWidget *modal) {
        modal->findChild<QLineEdit *>(QStringLiteral("StudentName"))
            ->setText(QString::fromUtf8(student));
        modal->findChild<QLineEdit *>(QStringLiteral("StudentClass"))
            ->setText(QStringLiteral("7A"));
        modal->findChild<QLineEdit *>(QStringLiteral("ClassCode"))
            ->setText(QString::fromUtf8(code));
        static_cast<QDialog *>(modal)->accept();
    };
}

// The text of the server's error box, and presses its OK.
ModalAnswers::Answer readBox(QString &text) {
    return [&text](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_TRUE(box);
        text = box->text();
        box->accept();
    };
}

TEST(ServerNameDialogTest, TheCodeIsAskedToo) {
    NameDialog dialog(nullptr, true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.findChild<QLineEdit *>(QStringLiteral("StudentName"))->setText(QStringLiteral("Ivanov"));
    dialog.findChild<QLineEdit *>(QStringLiteral("StudentClass"))->setText(QStringLiteral("7A"));
    auto *code = dialog.findChild<QLineEdit *>(QStringLiteral("ClassCode"));
    auto *missing = dialog.findChild<QLabel *>(QStringLiteral("ClassCodeMissing"));
    ASSERT_TRUE(code && missing);
    code->setText(QStringLiteral("  "));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(QApplication::focusWidget(), code);
    EXPECT_EQ(missing->text(), QStringLiteral("Введите код класса."));
    code->setText(QStringLiteral(" 123 456 "));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.classCode(), QStringLiteral("123456"));
    // Without a server, no code.
    NameDialog plain(nullptr);
    EXPECT_FALSE(plain.findChild<QLineEdit *>(QStringLiteral("ClassCode")));
}

class ServerWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        files.makeFolder("lesson");
        files.write("lesson/1.dat", threeQuestions);
        files.write("lesson/quiz.ini", "[test]\nask_name = true\nreview = true\n");
        files.makeFolder("home");
        files.track("server-data");
        files.track("lesson/results");
        qputenv("XDG_DATA_HOME", QDir::current().absoluteFilePath(QStringLiteral("home")).toUtf8());
        ServerClient::setRetryTimeMs(3000);
    }
    void TearDown() override {
        QDir(QStringLiteral("server-data")).removeRecursively();
        QDir(QStringLiteral("lesson/results")).removeRecursively();
        QDir(QStringLiteral("home")).removeRecursively();
        ClassroomSession::useServer({});
    }
    // The window on the server at address.
    std::unique_ptr<TForm1> window(const QString &address) {
        ClassroomSession::useServer(address);
        auto form = std::make_unique<TForm1>();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }
    static bool waitForQuestion(TForm1 &form, const char *text) {
        return QTest::qWaitFor(
            [&] { return form.RadioGroup1->caption() == QString::fromUtf8(text); }, 60000);
    }
    // Chooses option (from 1) of the question showing and presses the button.
    static void answer(TForm1 &form, int option) {
        form.RadioGroup1->setItemIndex(option - 1);
        form.BitBtn1Click();
    }

    ScratchFiles files;
};

TEST_F(ServerWindowTest, AWholeTestShowsTheServersQuestionsGradeAndReview) {
    TestServer server(QStringLiteral("lesson"), QStringLiteral("server-data"));
    ASSERT_FALSE(server.address.isEmpty());
    // No question file here: the window reads none.
    ASSERT_FALSE(QFile::exists(QStringLiteral("1.dat")));
    auto form = window(server.address);
    ModalAnswers answers({giveNameAndCode("Ivanov Ivan", "123456")});
    form->N4->action()->trigger();
    ASSERT_TRUE(waitForQuestion(*form, "Q one?"));
    EXPECT_EQ(form->BitBtn1->text(), QStringLiteral("Далее>>"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1 - Ivanov Ivan"));
    EXPECT_TRUE(form->session().isTestRunning());
    // The saved attempt, for the owner only.
    const std::string saved = SavedAttempts::own().path();
    struct stat status {};
    ASSERT_EQ(::stat(saved.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    answer(*form, 2); // right
    ASSERT_TRUE(waitForQuestion(*form, "Q two?"));
    EXPECT_EQ(form->BitBtn1->text(), QStringLiteral("Дальше  >>"));
    answer(*form, 2); // wrong
    ASSERT_TRUE(waitForQuestion(*form, "Q three?"));
    answer(*form, 2); // right
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->session().isTestRunning(); }, 60000));
    EXPECT_EQ(form->BitBtn1->text(), QStringLiteral("ВСЕ!"));
    EXPECT_EQ(form->Label1->caption(), QStringLiteral("2"));
    EXPECT_EQ(form->Label3->caption(), QStringLiteral("1"));
    EXPECT_EQ(form->Label6->caption(), QStringLiteral("3"));
    auto *review = form->findChild<ReviewWindow *>();
    ASSERT_TRUE(review);
    auto *list = review->findChild<QListWidget *>();
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(),
              QStringLiteral("Вопрос 2. Q two?\nВаш ответ: B2\nВерный ответ: B1"));
    EXPECT_FALSE(SavedAttempts::own().find({server.address, "1.dat", "Ivanov Ivan"}));

    const QJsonArray attempts = lesson(server);
    ASSERT_EQ(attempts.size(), 1);
    const QJsonObject attempt = attempts[0].toObject();
    EXPECT_EQ(attempt.value(QStringLiteral("state")).toString(), QStringLiteral("finished"));
    EXPECT_EQ(attempt.value(QStringLiteral("right")).toInt(), 2);
    EXPECT_EQ(attempt.value(QStringLiteral("student")).toString(), QStringLiteral("Ivanov Ivan"));
}

TEST_F(ServerWindowTest, AQuestionsPictureComesFromTheServer) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    files.write("lesson/1-2.png", bytes.toStdString());
    TestServer server(QStringLiteral("lesson"), QStringLiteral("server-data"));
    auto form = window(server.address);
    auto *picture = form->findChild<QuestionPicture *>();
    ASSERT_TRUE(picture);
    ModalAnswers answers({giveNameAndCode("Orlova", "123456")});
    form->N4->action()->trigger();
    ASSERT_TRUE(waitForQuestion(*form, "Q one?"));
    EXPECT_FALSE(picture->isVisible());
    answer(*form, 1);
    ASSERT_TRUE(waitForQuestion(*form, "Q two?"));
    ASSERT_TRUE(picture->isVisible());
    const QImage grabbed = picture->grab().toImage();
    EXPECT_EQ(grabbed.pixelColor(grabbed.rect().center()), QColor(Qt::green));
    answer(*form, 1);
    ASSERT_TRUE(waitForQuestion(*form, "Q three?"));
    EXPECT_FALSE(picture->isVisible());
}

TEST_F(ServerWindowTest, NoServerAWrongFingerprintAndAWrongCodeAreBoxesAndNoTest) {
    TestServer server(QStringLiteral("lesson"), QStringLiteral("server-data"));
    ServerAddress address = *ServerAddress::parse(server.address);
    ServerAddress otherFingerprint = address;
    otherFingerprint.fingerprint = QString(64, u'0');
    // A port that was free a moment ago and has nobody now.
    ServerAddress nobody = address;
    {
        TestServer gone(QStringLiteral("lesson"), QStringLiteral("server-data-gone"));
        files.track("server-data-gone");
        nobody.port = gone.port();
    }
    QDir(QStringLiteral("server-data-gone")).removeRecursively();
    struct Case {
        const char *what;
        QString address;
        const char *code;
        const char *says;
    };
    const Case cases[] = {
        {"no server", nobody.text(), "123456", "Нет связи с сервером теста «127.0.0.1:"},
        {"wrong fingerprint", otherFingerprint.text(), "123456", "Сервер по адресу «127.0.0.1:"},
        {"wrong code", address.text(), "654321",
         "Сервер теста ответил: Неверный код класса.\nТест не начат."},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.what);
        auto form = window(row.address);
        const QString before = form->RadioGroup1->caption();
        QString text;
        ModalAnswers answers({giveNameAndCode("Petrov Petr", row.code), readBox(text)});
        form->N4->action()->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.given() == 2; }, 60000));
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(row.says))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Тест не начат."))) << text.toStdString();
        EXPECT_FALSE(form->session().isTestRunning());
        EXPECT_EQ(form->RadioGroup1->caption(), before);
        EXPECT_EQ(form->RadioGroup1->count(), 0);
    }
    EXPECT_TRUE(lesson(server).isEmpty());
}

TEST_F(ServerWindowTest, AnAnswerSentWhileTheServerRestartsIsKeptAndTheTestGoesOn) {
    auto server =
        std::make_unique<TestServer>(QStringLiteral("lesson"), QStringLiteral("server-data"));
    const quint16 port = server->port();
    ServerClient::setRetryTimeMs(60000);
    auto form = window(server->address);
    ModalAnswers answers({giveNameAndCode("Sidorov", "123456")});
    form->N4->action()->trigger();
    ASSERT_TRUE(waitForQuestion(*form, "Q one?"));
    server->stop();
    answer(*form, 2);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->windowTitle().endsWith(QStringLiteral("нет связи с сервером…")); },
        30000));
    // The question and the choice stay while the answer is on its way.
    EXPECT_EQ(form->RadioGroup1->caption(), QStringLiteral("Q one?"));
    EXPECT_EQ(form->RadioGroup1->itemIndex(), 1);
    form->BitBtn1Click(); // a press meanwhile sends nothing more
    server =
        std::make_unique<TestServer>(QStringLiteral("lesson"), QStringLiteral("server-data"), port);
    ASSERT_TRUE(waitForQuestion(*form, "Q two?"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1 - Sidorov"));
    const QJsonArray attempts = lesson(*server);
    ASSERT_EQ(attempts.size(), 1);
    EXPECT_EQ(attempts[0].toObject().value(QStringLiteral("place")).toInt(), 2);
}

TEST_F(ServerWindowTest, AWindowClosedMidTestContinuesTheAttemptUnderTheSameName) {
    TestServer server(QStringLiteral("lesson"), QStringLiteral("server-data"));
    {
        auto form = window(server.address);
        ModalAnswers answers({giveNameAndCode("Kuznetsova Anna", "123456")});
        form->N4->action()->trigger();
        ASSERT_TRUE(waitForQuestion(*form, "Q one?"));
        answer(*form, 1); // wrong
        ASSERT_TRUE(waitForQuestion(*form, "Q two?"));
        form->close();
    }
    // Another name begins its own attempt; the same name is offered its own.
    auto form = window(server.address);
    {
        ModalAnswers answers(
            {giveNameAndCode("  kuznetsova  anna ", "123456"), pressButton("Продолжить")});
        form->N4->action()->trigger();
        ASSERT_TRUE(waitForQuestion(*form, "Q two?"));
        EXPECT_EQ(answers.names(),
                  (QStringList{QStringLiteral("NameDialog"), QStringLiteral("ContinueAttempt")}));
    }
    EXPECT_EQ(form->BitBtn1->text(), QStringLiteral("Дальше  >>"));
    answer(*form, 1);
    ASSERT_TRUE(waitForQuestion(*form, "Q three?"));
    answer(*form, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->session().isTestRunning(); }, 60000));
    EXPECT_EQ(form->Label1->caption(), QStringLiteral("2"));
    EXPECT_EQ(form->Label3->caption(), QStringLiteral("1"));
    const QJsonArray attempts = lesson(server);
    ASSERT_EQ(attempts.size(), 1);
    EXPECT_EQ(attempts[0].toObject().value(QStringLiteral("state")).toString(),
              QStringLiteral("finished"));
}

} // namespace
