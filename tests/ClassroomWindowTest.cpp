#include "window/ClassroomTexts.h"
#include "ModalBoxCatcher.h"
#include "window/NameDialog.h"
#include "window/QuestionPicture.h"
#include "window/ReviewWindow.h"
#include "ScratchFiles.h"
#include "platform/widgets/TBitBtn.h"
#include "platform/widgets/TMenuItem.h"
#include "window/Unit1.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const char *const twoQuestions =
    "2\r\nQ1\r\na\r\nb\r\notvet\r\n1\r\nQ2\r\nc\r\nd\r\notvet\r\n2\r\n";

std::string png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

TEST(ClassroomWindowTest, TheNameDialogWantsBothTrimmedAndAtMostAHundredCharacters) {
    NameDialog dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("StudentName"));
    auto *className = dialog.findChild<QLineEdit *>(QStringLiteral("StudentClass"));
    QPushButton *ok = nullptr;
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("OK"))
            ok = button;
    ASSERT_TRUE(name && className && ok);
    EXPECT_EQ(QApplication::focusWidget(), name);

    struct Case {
        const char *name;
        const char *className;
        bool accepted;
    };
    // clang-format off
    const Case cases[] = {
        //  name              class     OK
        {   "",               "7A",     false},
        {   "   ",            "7A",     false},
        {   "Ivanov",         " ",      false},
        {   "  Ivanov Ivan ", " 7A ",   true},
    };
    // clang-format on
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        name->setText(QString::fromUtf8(row.name));
        className->setText(QString::fromUtf8(row.className));
        EXPECT_EQ(ok->isEnabled(), row.accepted);
    }
    EXPECT_EQ(dialog.student(), QStringLiteral("Ivanov Ivan"));
    EXPECT_EQ(dialog.className(), QStringLiteral("7A"));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    name->setText(QString(150, u'ж'));
    EXPECT_EQ(dialog.student().size(), NameDialog::kMaxLength);
}

TEST(ClassroomWindowTest, APictureIsFoundByTheFileStemAndTheQuestionNumber) {
    ScratchFiles files;
    files.write("1-3.png", png(2, 2));
    files.write("1-3.jpg", "");
    files.write("02-1.png", png(2, 2));
    files.makeFolder("1-4.png");
    struct Case {
        const char *file;
        int number;
        const char *picture;
    };
    // clang-format off
    const Case cases[] = {
        //  file       number  picture
        {   "1.dat",   3,      "1-3.jpg"},
        {   "02.dat",  1,      "02-1.png"},
        {   "1.dat",   1,      ""},
        {   "1.dat",   4,      ""},
        {   "02.dat",  3,      ""},
        {   "1.dat",   0,      ""},
    };
    // clang-format on
    for (const Case &row : cases) {
        SCOPED_TRACE(row.picture);
        EXPECT_EQ(QuestionPicture::pictureFile(QString::fromLatin1(row.file), row.number),
                  QString::fromLatin1(row.picture));
    }
}

TEST(ClassroomWindowTest, APictureIsScaledToFitItsBoxKeepingItsProportionsAndNeverEnlarged) {
    ScratchFiles files;
    files.write("1-1.png", png(530, 100));
    files.write("1-2.png", png(40, 20));
    QWidget box;
    box.resize(265, 201);
    QuestionPicture picture(&box, &box);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    struct Case {
        int number;
        QRect red; // where the picture lies in the box
    };
    // clang-format off
    const Case cases[] = {
        //  number  red
        {   1,      QRect(0, 75, 265, 50)},
        {   2,      QRect(112, 90, 40, 20)},
    };
    // clang-format on
    for (const Case &row : cases) {
        SCOPED_TRACE(row.number);
        picture.showFor(QStringLiteral("1.dat"), row.number);
        ASSERT_TRUE(picture.isVisible());
        const QImage shown = picture.grab().toImage();
        const auto red = [&](int x, int y) { return shown.pixelColor(x, y) == QColor(Qt::red); };
        const QRect inside = row.red.adjusted(1, 1, -2, -2);
        EXPECT_TRUE(red(inside.left(), inside.top()) && red(inside.right(), inside.bottom()));
        EXPECT_FALSE(red(row.red.left() - 1 + (row.red.left() == 0), row.red.top() - 2));
        EXPECT_FALSE(red(row.red.right(), row.red.bottom() + 2));
    }
    picture.showFor(QStringLiteral("1.dat"), 3);
    EXPECT_FALSE(picture.isVisible());
}

TEST(ClassroomWindowTest, AnUnreadablePictureWarnsOnceAndLeavesThePhotograph) {
    ScratchFiles files;
    files.write("1-1.jpg", "not a picture");
    QWidget box;
    box.resize(265, 201);
    QuestionPicture picture(&box, &box);
    box.show();
    picture.showFor(QStringLiteral("1.dat"), 1);
    picture.showFor(QStringLiteral("1.dat"), 2);
    picture.showFor(QStringLiteral("1.dat"), 1);
    EXPECT_FALSE(picture.isVisible());
    const auto boxes = box.findChildren<QMessageBox *>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0]->text().contains(QStringLiteral("«1-1.jpg»")));
}

TEST(ClassroomWindowTest, TheReviewListsOnlyTheWrongAnswersWithTheChosenAndTheRightOption) {
    QuizFlow::AskedQuestion wrong;
    wrong.number = 4;
    wrong.text = "\xC2\xEE\xEF\xF0\xEE\xF1"; // "Вопрос"
    wrong.options = {"b", "a", "c"};
    wrong.order = {2, 1, 3};
    wrong.answerText = "3";
    wrong.answered = true;
    wrong.chosen = 1;
    QuizFlow::AskedQuestion unanswered = wrong;
    unanswered.number = 5;
    unanswered.chosen = 0;
    unanswered.answerText = "7";
    QuizFlow::AskedQuestion right = wrong;
    right.number = 6;
    right.chosen = 3;
    right.right = true;
    ReviewWindow review({wrong, right, unanswered}, nullptr);
    auto *list = review.findChild<QListWidget *>(QStringLiteral("ReviewList"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(),
              QStringLiteral("Вопрос 4. Вопрос\nВаш ответ: a\nВерный ответ: c"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Вопрос 5. Вопрос\nВаш ответ: нет ответа\n"
                                                    "Верный ответ: в файле вопросов не указан"));
}

TEST(ClassroomWindowTest, TheTimeLeftReadsAsMinutesAndSeconds) {
    // clang-format off
    const std::pair<qint64, const char *> cases[] = {
        //  seconds  shown
        {   0,       "0:00"},
        {   3,       "0:03"},
        {   1198,    "19:58"},
        {   3600,    "1:00:00"},
        {   3905,    "1:05:05"},
    };
    // clang-format on
    for (const auto &[seconds, shown] : cases) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(ClassroomTexts::timeLeft(seconds), QString::fromLatin1(shown));
    }
}

// The quiz window in a folder of two questions.
class ClassroomFormTest : public testing::Test {
  protected:
    void SetUp() override {
        files.write("1.dat", twoQuestions);
        form = std::make_unique<TForm1>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    ScratchFiles files;
    std::unique_ptr<TForm1> form;
};

TEST_F(ClassroomFormTest, ABadSettingIsABoxNamingFileLineAndKeyAndTheTestDoesNotStart) {
    files.write("quiz.ini", "[test]\nreview = true\nshufle_options = true\n");
    ModalBoxCatcher catcher;
    form->N4->action()->trigger();
    ASSERT_EQ(catcher.boxes().size(), 1u);
    const QString text = catcher.boxes()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("quiz.ini»"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("строка 3: неизвестный ключ «shufle_options»")))
        << text.toStdString();
    EXPECT_FALSE(form->session().isTestRunning());
}

TEST_F(ClassroomFormTest, AMissingResultsFolderIsABoxWithTheSystemsReason) {
    files.write("quiz.ini", "[test]\nresults = gone\n");
    ModalBoxCatcher catcher;
    form->N4->action()->trigger();
    ASSERT_EQ(catcher.boxes().size(), 1u);
    EXPECT_TRUE(catcher.boxes()[0].text.contains(QStringLiteral("gone»")));
    EXPECT_TRUE(catcher.boxes()[0].text.contains(QStringLiteral("No such file or directory")));
    EXPECT_FALSE(form->session().isTestRunning());
}

TEST_F(ClassroomFormTest, TabStopsAtAPictureAfterTheMainButtonAndEnterOpensIt) {
    files.write("1-1.png", png(20, 10));
    form->N4->action()->trigger();
    auto *picture = form->findChild<QuestionPicture *>();
    ASSERT_TRUE(picture && picture->isVisible());
    const auto tab = [](Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        return QApplication::focusWidget();
    };
    form->BitBtn1->setFocus();
    EXPECT_EQ(tab(), picture);
    EXPECT_EQ(tab(), form->Button1);
    EXPECT_EQ(tab(Qt::ShiftModifier), picture);
    EXPECT_EQ(tab(Qt::ShiftModifier), form->BitBtn1);
    EXPECT_EQ(tab(), picture);
    QTest::keyClick(picture, Qt::Key_Return);
    EXPECT_EQ(form->findChildren<QDialog *>(QStringLiteral("PictureWindow")).size(), 1);

    // The next question has none: the focus goes back to the main button, and
    // Tab goes round as it always does.
    form->BitBtn1Click();
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form->BitBtn1);
    EXPECT_EQ(tab(), form->Button1);
}

TEST_F(ClassroomFormTest, TheTitleShowsTheTimeLeftDuringATest) {
    files.write("quiz.ini", "[test]\ntime_limit = 20\n");
    form->N4->action()->trigger();
    EXPECT_TRUE(form->session().isTestRunning());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1 - 20:00"));
    form->BitBtn1Click();
    form->BitBtn1Click();
    EXPECT_FALSE(form->session().isTestRunning());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1"));
}

} // namespace
