/*
 * Drives the quiz window and its helpers with real Qt widgets and events, and checks what a
 * student sees, is asked or is told through the accessibility interface. Plain tests build one
 * widget or call one function against a table of cases. Fixture tests start from a visible, active
 * TForm1 and a two-question file; settings and pictures are written first, then N4 starts an
 * attempt, and each BitBtn1Click moves on one question until the last one ends the test. A modal
 * box would hold the test inside the call that opens it, so a ModalBoxCatcher or ModalAnswers is
 * created before that call.
 */
#include "ModalAnswers.h"
#include "ModalBoxCatcher.h"
#include "ScratchFiles.h"
#include "platform/widgets/TBitBtn.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TMenuItem.h"
#include "platform/widgets/TPanel.h"
#include "platform/widgets/TRadioGroup.h"
#include "window/ClassroomSession.h"
#include "window/ClassroomTexts.h"
#include "window/LiveNotice.h"
#include "window/NameDialog.h"
#include "window/PictureWindow.h"
#include "window/QuestionPicture.h"
#include "window/ReviewWindow.h"
#include "window/Unit1.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace {

// The first line is the number of questions. Each question is its text, its options up to the line
// "otvet", and the number of the right option counted from 1, so a is right for Q1 and d for Q2.
// Tests that finish an attempt with two BitBtn1Click calls depend on there being two questions.
const char *const twoQuestions =
    "2\r\nQ1\r\na\r\nb\r\notvet\r\n1\r\nQ2\r\nc\r\nd\r\notvet\r\n2\r\n";

// Pure red in a lossless format, so a test can look for exactly Qt::red in a grabbed widget.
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
    // QApplication::focusWidget() is null until a window of the application is active, so the
    // focus checks below need this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("StudentName"));
    auto *className = dialog.findChild<QLineEdit *>(QStringLiteral("StudentClass"));
    auto *nameMissing = dialog.findChild<QLabel *>(QStringLiteral("StudentNameMissing"));
    auto *classMissing = dialog.findChild<QLabel *>(QStringLiteral("StudentClassMissing"));
    QPushButton *ok = nullptr;
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("OK"))
            ok = button;
    ASSERT_TRUE(name && className && nameMissing && classMissing && ok);
    EXPECT_EQ(QApplication::focusWidget(), name);

    struct Case {
        const char *name;
        const char *className;
        const char *focus;    // where the focus goes after OK; "" when accepted
        const char *nameSays; // beside the name and in its description
        const char *classSays;
    };
    // clang-format off
    const Case cases[] = {
        //  name              class    focus           name says                 class says
        {   "",               "7A",    "StudentName",  "Введите фамилию и имя.", ""},
        {   "   ",            "",      "StudentName",  "Введите фамилию и имя.", "Введите класс."},
        {   "Ivanov",         " ",     "StudentClass", "",                       "Введите класс."},
        {   "  Ivanov Ivan ", " 7A ",  "",             "",                       ""},
    };
    // clang-format on
    for (const Case &row : cases) {
        // The rows share one dialog, and the accepted row has to stay last: accepting hides the
        // dialog and sets the result, after which labels no longer count as visible and a refused
        // row would still read Accepted.
        SCOPED_TRACE(row.name);
        name->setText(QString::fromUtf8(row.name));
        className->setText(QString::fromUtf8(row.className));
        // OK stays enabled with empty fields; what is missing is told only after the attempt to
        // accept.
        EXPECT_TRUE(ok->isEnabled());
        // Starting from the class field means that a focus found on StudentName afterwards was
        // moved there by the dialog and is not left over from the row before.
        className->setFocus();
        QTest::keyClick(className, Qt::Key_Return);
        const bool accepted = *row.focus == 0;
        // Rejected is also the value a dialog has before it is finished, so for a refused row this
        // says that Return did not accept it.
        EXPECT_EQ(dialog.result(), accepted ? QDialog::Accepted : QDialog::Rejected);
        if (!accepted) {
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(row.focus));
        }
        // A hidden label counts as empty here, whatever text it still holds from an earlier row.
        EXPECT_EQ(nameMissing->isVisible() ? nameMissing->text() : QString(),
                  QString::fromUtf8(row.nameSays));
        EXPECT_EQ(classMissing->isVisible() ? classMissing->text() : QString(),
                  QString::fromUtf8(row.classSays));
        EXPECT_EQ(name->accessibleDescription(), QString::fromUtf8(row.nameSays));
        EXPECT_EQ(className->accessibleDescription(), QString::fromUtf8(row.classSays));
        // The role is what lets assistive technology announce the message as a notification, and
        // the name is the text it reads, so both must follow the visible label.
        if (nameMissing->isVisible()) {
            QAccessibleInterface *notice = QAccessible::queryAccessibleInterface(nameMissing);
            EXPECT_EQ(notice->role(), QAccessible::Notification);
            EXPECT_EQ(notice->text(QAccessible::Name), QString::fromUtf8(row.nameSays));
        }
    }
    EXPECT_EQ(dialog.student(), QStringLiteral("Ivanov Ivan"));
    EXPECT_EQ(dialog.className(), QStringLiteral("7A"));

    // The limit counts characters, not bytes: ж takes two bytes in UTF-8, yet 150 of them are cut
    // to kMaxLength and not to half of it.
    name->setText(QString(150, u'ж'));
    EXPECT_EQ(dialog.student().size(), NameDialog::kMaxLength);
}

TEST(ClassroomWindowTest, APictureIsFoundByTheFileStemAndTheQuestionNumber) {
    ScratchFiles files;
    files.write("1-3.png", png(2, 2));
    // An empty file will do, as the lookup goes by name and does not decode anything. With both
    // 1-3.png and 1-3.jpg present, the table expects the .jpg.
    files.write("1-3.jpg", "");
    files.write("02-1.png", png(2, 2));
    // A folder can carry a picture's name; question 4 of 1.dat expects an empty result, so only
    // real files count.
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
        // The stem is used as written, so 02.dat leads to 02-1.png with its zero kept, and number
        // 0 finds nothing.
        EXPECT_EQ(QuestionPicture::pictureFile(QString::fromLatin1(row.file), row.number),
                  QString::fromLatin1(row.picture));
    }
}

TEST(ClassroomWindowTest, APictureIsScaledToFitItsBoxKeepingItsProportionsAndNeverEnlarged) {
    ScratchFiles files;
    files.write("1-1.png", png(530, 100));
    files.write("1-2.png", png(40, 20));
    QWidget window;
    auto *box = new QWidget(&window);
    // The position in the window does not enter the expected rectangles, which are measured inside
    // the box; only 265 x 201 matters.
    box->setGeometry(8, 176, 265, 201);
    QuestionPicture picture(box, box);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    struct Case {
        int number;
        // The picture is centred, with halves rounded down. 530 x 100 is halved to 265 x 50, which
        // leaves (201 - 50) / 2 = 75 above it. 40 x 20 keeps its size and lies at (265 - 40) / 2 =
        // 112 and (201 - 20) / 2 = 90.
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
        // Stepping in from the edges keeps the check clear of pixels that scaling or rounding may
        // have mixed with the background.
        const QRect inside = row.red.adjusted(1, 1, -2, -2);
        EXPECT_TRUE(red(inside.left(), inside.top()) && red(inside.right(), inside.bottom()));
        // The added bool is 1 when the picture touches the left side, which keeps x at 0 instead
        // of -1, outside the image. The first case looks at (0, 73), the second at (111, 88).
        EXPECT_FALSE(red(row.red.left() - 1 + (row.red.left() == 0), row.red.top() - 2));
        // QRect::bottom() is the last row inside, top + height - 1, so for the first case this
        // looks at 124 + 2 = 126, just below the picture.
        EXPECT_FALSE(red(row.red.right(), row.red.bottom() + 2));
    }
    // Question 3 has no picture file, so the widget must hide and not keep showing the one before.
    picture.showFor(QStringLiteral("1.dat"), 3);
    EXPECT_FALSE(picture.isVisible());
}

std::string encoded(const QImage &image, const char *format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

QImage solid(int width, int height, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, format);
    image.fill(Qt::red);
    return image;
}

// A JPEG whose header claims width x height: a small picture's frame size changed.
std::string claimingJpeg(int width, int height) {
    std::string bytes = encoded(solid(16, 16), "JPG");
    // FF C0 marks a baseline frame header. After it come two bytes of length and one of precision,
    // then height and width, high byte first, hence offsets 5 to 8. For 8192 the two bytes are
    // 0x20 and 0x00. The encoder has to write a baseline JPEG for this search to find its place.
    const std::size_t sof = bytes.find("\xFF\xC0");
    bytes[sof + 5] = char(height >> 8);
    bytes[sof + 6] = char(height & 0xFF);
    bytes[sof + 7] = char(width >> 8);
    bytes[sof + 8] = char(width & 0xFF);
    return bytes;
}

TEST(ClassroomWindowTest, APictureIsDecodedAtTheSizeShownAndRefusedOverThePixelBudget) {
    ScratchFiles files;
    files.write("big.jpg", encoded(solid(6000, 4000), "JPG"));
    files.write("big.png", encoded(solid(6000, 4000), "PNG"));
    files.write("small.png", encoded(solid(40, 20), "PNG"));
    // 8192 x 8192 is about 67 million pixels by the header alone, while the data is that of a 16 x
    // 16 picture, so the refusal has to come from the claimed size.
    files.write("huge.jpg", claimingJpeg(8192, 8192));
    // 6400 x 6400 is 40.96 million pixels, just over the limit of 40 million. At one bit a pixel
    // the source image takes about 5 MB; in RGB32 it would take about 164 MB.
    files.write("huge.png", encoded(solid(6400, 6400, QImage::Format_Mono), "PNG"));
    struct Case {
        const char *file;
        // The space the picture has to fit into. An invalid QSize() asks for the picture at its
        // full size.
        QSize shown;
        // 6000 x 4000 has the ratio 3:2, so a width of 265 gives a height of 176, cut down from
        // 176.67, and a height of 900 gives a width of 1350. A picture smaller than the space
        // keeps its own size, and a refused one comes back as a null image of 0 x 0.
        QSize decoded;
        const char *reason;
    };
    // clang-format off
    const Case cases[] = {
        //  file          shown               decoded              reason
        {   "big.jpg",    QSize(265, 201),    QSize(265, 176),     ""},
        {   "big.png",    QSize(265, 201),    QSize(265, 176),     ""},
        {   "big.jpg",    QSize(1800, 900),   QSize(1350, 900),    ""},
        {   "big.jpg",    QSize(),            QSize(6000, 4000),   ""},
        {   "small.png",  QSize(265, 201),    QSize(40, 20),       ""},
        {   "huge.jpg",   QSize(265, 201),    QSize(0, 0),         "рисунок слишком велик: 8192 × 8192 точек, а можно не больше 40 миллионов точек"},
        {   "huge.png",   QSize(265, 201),    QSize(0, 0),         "рисунок слишком велик: 6400 × 6400 точек, а можно не больше 40 миллионов точек"},
    };
    // clang-format on
    for (const Case &row : cases) {
        SCOPED_TRACE(row.file);
        QString reason;
        // The reason is filled in through the reference and must stay empty when the picture is
        // read.
        const QImage image =
            QuestionPicture::readPicture(QString::fromLatin1(row.file), reason, 24, row.shown);
        EXPECT_EQ(image.size(), row.decoded);
        EXPECT_EQ(reason, QString::fromUtf8(row.reason));
    }
}

TEST(ClassroomWindowTest, AnUnreadablePictureWarnsOnceAndLeavesThePhotograph) {
    ScratchFiles files;
    files.write("1-1.jpg", "not a picture");
    QWidget window;
    auto *box = new QWidget(&window);
    box->resize(265, 201);
    QuestionPicture picture(box, box);
    window.show();
    picture.showFor(QStringLiteral("1.dat"), 1);
    // Question 2 has no picture, so the third call comes back to the broken file from a different
    // state and must still not warn again. The warning does not hold up showFor, otherwise the
    // calls after the first would not be reached.
    picture.showFor(QStringLiteral("1.dat"), 2);
    picture.showFor(QStringLiteral("1.dat"), 1);
    EXPECT_FALSE(picture.isVisible());
    // The box stays a child of the window, so counting children counts warnings.
    const auto boxes = window.findChildren<QMessageBox *>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0]->text().contains(QStringLiteral("«1-1.jpg»")));
}

TEST(ClassroomWindowTest, TheReviewListsOnlyTheWrongAnswersWithTheChosenAndTheRightOption) {
    QuizFlow::AskedQuestion wrong;
    wrong.number = 4;
    wrong.text = "\xC2\xEE\xEF\xF0\xEE\xF1"; // "Вопрос"
    wrong.options = {"b", "a", "c"};
    // The chosen option is looked up through this order and not directly in options: choice 1
    // leads to entry 2 of options, which is a, while a direct lookup would give b.
    wrong.order = {2, 1, 3};
    wrong.answerText = "3";
    wrong.answered = true;
    wrong.chosen = 1;
    QuizFlow::AskedQuestion unanswered = wrong;
    unanswered.number = 5;
    // 0 stands for no choice. The answer 7 names none of the three options, so the review has to
    // say that the right one is not given, instead of reading past the end of the list.
    unanswered.chosen = 0;
    unanswered.answerText = "7";
    QuizFlow::AskedQuestion right = wrong;
    right.number = 6;
    right.chosen = 3;
    right.right = true;
    // The right answer stands in the middle, so leaving it out makes a gap: the items are numbered
    // 1 and 3, while the numbers in the file are 4 and 5.
    ReviewWindow review({wrong, right, unanswered}, nullptr);
    auto *list = review.findChild<QListWidget *>(QStringLiteral("ReviewList"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 2);
    // Numbered by their places in the order asked, not in the file.
    EXPECT_EQ(list->item(0)->text(),
              QStringLiteral("Вопрос 1. Вопрос\nВаш ответ: a\nВерный ответ: c"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Вопрос 3. Вопрос\nВаш ответ: нет ответа\n"
                                                    "Верный ответ: в файле вопросов не указан"));
}

TEST(ClassroomWindowTest, TheReviewGrowsWithItsFont) {
    // The application font is shared by the whole process. Both sizes are taken and the font is
    // put back before anything is checked, so a failed check here cannot change the font for later
    // tests.
    const QFont before = QApplication::font();
    QFont font = before;
    auto sizeAt = [&](int pixels) {
        font.setPixelSize(pixels);
        QApplication::setFont(font);
        return ReviewWindow({}, nullptr).size();
    };
    const QSize small = sizeAt(11);
    const QSize large = sizeAt(22);
    QApplication::setFont(before);
    EXPECT_GE(small.width(), 400);
    // Doubling the font has to add more than half to each side, not exactly double it, which
    // leaves room for parts that do not scale. From a width of 400 the larger window would have to
    // be wider than 600.
    EXPECT_GT(large.width(), small.width() * 3 / 2);
    EXPECT_GT(large.height(), small.height() * 3 / 2);
}

// Seconds take two digits, and minutes do so only after an hour: 1198 is 19 * 60 + 58, and 3905 is
// 3600 + 5 * 60 + 5. The hour appears from 3600 on and not as 60:00.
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

// A notice is kept if it falls no earlier than half way. At 120000 the minute notice is exactly
// half way and stays; at 119999 half is just under 60000, so only 30000 is left. A 3-second test
// is too short for either and is told at its own half, 1500.
TEST(ClassroomWindowTest, TheTimeRunningOutIsToldAtAMinuteAndHalfAMinuteInTheSecondHalf) {
    // clang-format off
    const std::pair<qint64, std::vector<qint64>> cases[] = {
        //  limit ms   notices at ms left
        {   3000,      {1500}},
        {   60000,     {30000}},
        {   119999,    {30000}},
        {   120000,    {60000, 30000}},
        {   1200000,   {60000, 30000}},
    };
    // clang-format on
    for (const auto &[limit, notices] : cases) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(ClassroomSession::noticeTimes(limit), notices);
    }
}

// The quiz window in a folder of two questions.
class ClassroomFormTest : public testing::Test {
  protected:
    // No quiz.ini is written here, so a test that needs settings writes them before it triggers
    // N4. A failed ASSERT in SetUp keeps the test body from running, so the bodies can count on an
    // active window.
    void SetUp() override {
        files.write("1.dat", twoQuestions);
        form = std::make_unique<TForm1>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Declared before the form and so destroyed after it: the window is gone before the scratch
    // files are dealt with.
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
    // No folder of this name is made, and the start has to notice that before the first question,
    // not when the results are due.
    files.write("quiz.ini", "[test]\nresults = gone\n");
    ModalBoxCatcher catcher;
    form->N4->action()->trigger();
    ASSERT_EQ(catcher.boxes().size(), 1u);
    EXPECT_TRUE(catcher.boxes()[0].text.contains(QStringLiteral("gone»")));
    // This is the system's own wording for a missing path, so the check expects messages in
    // English.
    EXPECT_TRUE(catcher.boxes()[0].text.contains(QStringLiteral("No such file or directory")));
    EXPECT_FALSE(form->session().isTestRunning());
}

TEST_F(ClassroomFormTest, TabStopsAtAPictureAfterTheMainButtonAndEnterOpensIt) {
    // Only question 1 has a picture, which the second half of the test relies on.
    files.write("1-1.png", png(20, 10));
    form->N4->action()->trigger();
    auto *picture = form->findChild<QuestionPicture *>();
    ASSERT_TRUE(picture && picture->isVisible());
    // Sends Tab to whichever widget has the focus and returns the one that has it afterwards, so
    // successive calls walk along the tab order.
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
    // However often it is pressed, one window, which the next question closes.
    for (int press = 0; press < 9; ++press)
        QTest::keyClick(picture, Qt::Key_Return);
    EXPECT_EQ(form->findChildren<QDialog *>(QStringLiteral("PictureWindow")).size(), 1);
    // With the focus on the picture, hiding it on the next question has to hand the focus to
    // another widget.
    picture->setFocus();

    // The next question has none: the focus goes back to the main button, and
    // Tab goes round as it always does.
    form->BitBtn1Click();
    EXPECT_FALSE(picture->isVisible());
    // Waiting lets the event loop run, so a viewer whose deletion was put off has time to
    // disappear.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return form->findChildren<QDialog *>(QStringLiteral("PictureWindow")).isEmpty(); }));
    // The form's own focusWidget() can be read while another window is active. The application's
    // focus is checked only after the form has been activated again.
    EXPECT_EQ(form->focusWidget(), form->BitBtn1);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->BitBtn1);
    EXPECT_EQ(tab(), form->Button1);
}

TEST(ClassroomWindowTest, TheViewerMagnifiesASmallPictureToFitTheScreen) {
    struct Case {
        QSize picture;
        bool magnified;
    };
    // clang-format off
    const Case cases[] = {
        // picture         magnified (on a screen of 1920 x 1080)
        { {280, 200},      true  },
        { {100, 600},      true  },
        { {4000, 300},     false },
    };
    // clang-format on
    const QSize room = QGuiApplication::primaryScreen()->availableSize() * 9 / 10;
    // Nine tenths of the screen: a free area of 1920 x 1080 gives 1728 x 972, and less the 40 and
    // 80 of the frame it leaves 1688 x 892 for the picture. 280 x 200 then grows until its height
    // is 892 and its width about 1249. 4000 x 300 is already wider than the room, so it keeps its
    // size while the window stays within the room.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height());
        QImage image(c.picture, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        PictureWindow viewer(image, QStringLiteral("1-1.png"), nullptr);
        const QSize shown = viewer.findChild<QLabel *>()->pixmap().size();
        EXPECT_LE(viewer.width(), room.width());
        EXPECT_LE(viewer.height(), room.height());
        if (!c.magnified) {
            EXPECT_EQ(shown, c.picture);
            continue;
        }
        // As large as the room less the frame allows along one side, in proportion.
        EXPECT_TRUE(shown.width() == room.width() - 40 || shown.height() == room.height() - 80);
        // The sides are whole pixels, so the ratio can be slightly off: 1249 / 892 is 1.4002
        // against 1.4.
        EXPECT_NEAR(double(shown.width()) / shown.height(),
                    double(c.picture.width()) / c.picture.height(), 0.01);
    }
}

TEST_F(ClassroomFormTest, APictureIsAnImageNamedByItsDescriptionAndTheQuestionSaysSo) {
    files.write("1-1.png", png(20, 10));
    // The byte order mark, both kinds of line end, the indent and the blank line must not reach
    // the reader: the expected description is one line with single spaces.
    files.write("1-1.txt", "\xEF\xBB\xBFТри круга:\r\n  красный,\n\nзелёный и синий.\n");
    // This picture has no text file beside it, which is the second row: the name falls back to a
    // fixed phrase, and the description stays empty.
    files.write("1-2.png", png(20, 10));
    struct Case {
        const char *name;
        const char *description;
        const char *question;
    };
    // clang-format off
    const Case cases[] = {
        // picture's name                           its description                          what the question says
        { "Три круга: красный, зелёный и синий.",   "Три круга: красный, зелёный и синий.",  "Рисунок: Три круга: красный, зелёный и синий." },
        { "рисунок без описания",                   "",                                      "Рисунок без описания" },
    };
    // clang-format on
    form->N4->action()->trigger();
    auto *picture = form->findChild<QuestionPicture *>();
    ASSERT_TRUE(picture);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Lets what the last step queued run before the accessible texts are read.
        QCoreApplication::processEvents();
        ASSERT_TRUE(picture->isVisible());
        QAccessibleInterface *image = QAccessible::queryAccessibleInterface(picture);
        EXPECT_EQ(image->role(), QAccessible::Graphic);
        EXPECT_EQ(image->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(image->text(QAccessible::Description), QString::fromUtf8(c.description));
        // Beside the decorative photograph, not inside it.
        EXPECT_NE(image->parent()->object(), form->Image1);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(form->RadioGroup1)
                      ->text(QAccessible::Description),
                  QString::fromUtf8(c.question));
        // Goes on to the next row's question; after the second row it ends the test, which the
        // checks below the loop need.
        form->BitBtn1Click();
    }
    // The results: no picture, and the question says nothing of one.
    QCoreApplication::processEvents();
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(form->RadioGroup1->accessibleDescription(), QString());
}

TEST_F(ClassroomFormTest, TheTitleShowsTheTimeLeftDuringATest) {
    // The limit is in minutes, and fractions are allowed: 20 shows as 20:00, and the 0.1 used
    // further on is 6 seconds.
    files.write("quiz.ini", "[test]\ntime_limit = 20\n");
    form->N4->action()->trigger();
    EXPECT_TRUE(form->session().isTestRunning());
    // Read straight after the start, so the time has to be in the title at once and not only after
    // the first tick.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1 - 20:00"));
    form->BitBtn1Click();
    form->BitBtn1Click();
    EXPECT_FALSE(form->session().isTestRunning());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1"));
}

TEST_F(ClassroomFormTest, TheTimeRunningOutIsALineInTheWindowAndTheSelectedOptionIsHandedIn) {
    files.write("quiz.ini", "[test]\ntime_limit = 0.1\n"); // 6 s, told at 3 s left
    auto *notice = form->findChild<LiveNotice *>();
    ASSERT_TRUE(notice);
    form->N4->action()->trigger();
    ASSERT_TRUE(form->session().isTestRunning());
    EXPECT_FALSE(notice->isVisible());
    // Half of the 6 seconds is the only notice for so short a limit, so it is due about 3 seconds
    // in; the 10 seconds leave room for a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice->isVisible(); }, 10000));
    EXPECT_TRUE(notice->text().startsWith(QStringLiteral("До конца теста осталось ")))
        << notice->text().toStdString();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
    // The notice must not be a modal box, which would take the keyboard away from a student who is
    // still answering.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(form->session().isTestRunning());
    // Only the beginning is compared, as the second shown depends on when the wait above returned.
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Form1 - 0:0")));

    // Question 1's right option, selected and not confirmed when the time is up.
    form->RadioGroup1->setItemIndex(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->session().isTestRunning(); }, 10000));
    EXPECT_EQ(notice->text(), QStringLiteral("Время вышло."));
    EXPECT_TRUE(notice->isVisible());
    // Question 1's option is handed in and question 2 is not reached, and the result labels must
    // show that. These values go with twoQuestions and change if it does.
    EXPECT_EQ(form->Label1->caption(), QStringLiteral("1"));
    EXPECT_EQ(form->Label3->caption(), QStringLiteral("1"));
    EXPECT_EQ(form->Label6->caption(), QStringLiteral("3"));
    // The accessible name may be set later than the labels, so it is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Panel1->accessibleName().isEmpty(); }));
    EXPECT_TRUE(form->Panel1->accessibleName().startsWith(QStringLiteral("Время вышло. ВСЕ!")))
        << form->Panel1->accessibleName().toStdString();

    // A new attempt starts without the old news.
    form->N4->action()->trigger();
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(ClassroomFormTest, TheTimeLimitStartsAgainForEachAttemptInTheSameWindow) {
    files.write("quiz.ini", "[test]\ntime_limit = 0.1\n"); // 6 s
    form->N4->action()->trigger();
    ASSERT_EQ(form->windowTitle(), QStringLiteral("Form1 - 0:06"));
    // At least a second gone: an old clock would show 0:05 at most.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->windowTitle() != QStringLiteral("Form1 - 0:06"); }, 10000));
    ASSERT_TRUE(form->session().isTestRunning());
    // Two clicks finish the attempt before its 6 seconds are over, so the new start comes from an
    // ended test and asks for no confirmation.
    form->BitBtn1Click();
    form->BitBtn1Click();
    ASSERT_FALSE(form->session().isTestRunning());
    form->N4->action()->trigger();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1 - 0:06"));
    EXPECT_TRUE(form->session().isTestRunning());
    EXPECT_EQ(form->RadioGroup1->count(), 2);
}

// Choosing the subject again mid-test asks first; once the student agrees, the
// attempt is over, and a cancelled name leaves no question to answer.
TEST_F(ClassroomFormTest, AGivenUpAttemptLeavesNoQuestionToAnswer) {
    files.write("quiz.ini", "[test]\nask_name = true\ntime_limit = 20\n");
    // Used in this order: the name for the first start, a refusal to end for the second, then for
    // the third the consent to end followed by a cancelled name.
    ModalAnswers answers({giveName("Ivanov", "7A"), pressButton("Продолжить тест"),
                          pressButton("Завершить"), cancel});
    form->N4->action()->trigger();
    ASSERT_TRUE(form->session().isTestRunning());
    // Question 1 is answered correctly and confirmed, so the 0 expected in Label1 at the end shows
    // that nothing of the given-up attempt is counted.
    form->RadioGroup1->setItemIndex(0);
    form->BitBtn1Click();

    form->N4->action()->trigger();
    EXPECT_TRUE(form->session().isTestRunning());
    EXPECT_EQ(form->RadioGroup1->count(), 2);

    form->N4->action()->trigger();
    EXPECT_EQ(answers.given(), 4u);
    EXPECT_EQ(answers.names(),
              QStringList({"NameDialog", "ConfirmEnd", "ConfirmEnd", "NameDialog"}));
    EXPECT_FALSE(form->session().isTestRunning());
    EXPECT_EQ(form->RadioGroup1->count(), 0);
    // The name from the first start stays in the title though the second name dialog was
    // cancelled; only the time is gone.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1 - Ivanov"));
    // Selecting and confirming with no question shown must do nothing: no options appear and no
    // result is worked out.
    form->RadioGroup1->setItemIndex(1);
    form->BitBtn1Click();
    EXPECT_EQ(form->RadioGroup1->count(), 0);
    EXPECT_EQ(form->Label1->caption(), QStringLiteral("0"));
    EXPECT_EQ(form->Label6->caption(), QString());
}

TEST_F(ClassroomFormTest, InATestEachWayOutAsksBeforeTheAttemptEnds) {
    files.write("quiz.ini", "[test]\n");
    // Each way is called twice in the loop, first refused and then agreed to, so all three must
    // lead to the same question.
    const std::function<void()> ways[] = {
        [&] { form->Button1Click(); },
        [&] { form->N2->action()->trigger(); },
        [&] { form->close(); },
    };
    for (const auto &leave : ways) {
        // The way out tried in the round before hid the form, and the same form is shown and used
        // again.
        form->show();
        form->N4->action()->trigger();
        ASSERT_TRUE(form->session().isTestRunning());
        // Created after the start, so both answers are left for the two calls of leave().
        ModalAnswers answers({pressButton("Продолжить тест"), pressButton("Завершить")});
        leave();
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->session().isTestRunning());
        leave();
        EXPECT_EQ(answers.given(), 2u);
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(form->session().isTestRunning());
    }
    // Once the test is over, nothing is asked.
    form->show();
    form->N4->action()->trigger();
    form->BitBtn1Click();
    form->BitBtn1Click();
    // An answer is ready but must stay unused: given() would be 1 if a question were asked, and
    // the test would fail instead of hanging on an open box.
    ModalAnswers none({pressButton("Завершить")});
    form->Button1Click();
    EXPECT_EQ(none.given(), 0u);
    EXPECT_FALSE(form->isVisible());
}

// The counterpart of the test above: with no quiz.ini an attempt can be left half way without a
// question, while a [test] section with nothing in it is enough to have it asked.
TEST_F(ClassroomFormTest, WithoutSettingsTheWayOutAsksNothing) {
    form->N4->action()->trigger();
    ModalAnswers none({pressButton("Завершить")});
    form->Button1Click();
    EXPECT_EQ(none.given(), 0u);
    EXPECT_FALSE(form->isVisible());
}

// Each question shows the picture of its number in the file, however the
// questions are drawn and shuffled.
TEST_F(ClassroomFormTest, AQuestionShowsThePictureOfItsNumberInTheFile) {
    // Replaces the two questions of the fixture. Each text is Q and the number in the file, so the
    // caption tells which picture belongs to the question shown.
    files.write("1.dat", "3\r\nQ1\r\na\r\notvet\r\n1\r\nQ2\r\nb\r\notvet\r\n1\r\n"
                         "Q3\r\nc\r\notvet\r\n1\r\n");
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int number = 1; number <= 3; ++number) {
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(colours[number - 1]);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        files.write("1-" + std::to_string(number) + ".png", bytes.toStdString());
    }
    files.write("quiz.ini", "[test]\nshuffle_questions = true\ndraw = 2\n");
    auto *picture = form->findChild<QuestionPicture *>();
    ASSERT_TRUE(picture);
    std::set<QString> seen;
    // Two of three questions are drawn each time, so the inner loop must make as many steps as
    // draw says; its last click ends the attempt and lets the next start go ahead unasked.
    for (int attempt = 0; attempt < 40; ++attempt) {
        form->N4->action()->trigger();
        for (int shown = 0; shown < 2; ++shown) {
            const QString caption = form->RadioGroup1->caption();
            SCOPED_TRACE(caption.toStdString());
            // Place and caption together, such as 0Q3. Questions taken in file order would give
            // only 0Q1 and 1Q2, while shuffling can give six pairs, and 40 attempts make it very
            // unlikely that no more than three turn up.
            seen.insert(QString::number(shown) + caption);
            const int number = caption.mid(1).toInt();
            ASSERT_TRUE(number >= 1 && number <= 3);
            ASSERT_TRUE(picture->isVisible());
            const QImage grabbed = picture->grab().toImage();
            // A picture this small is not enlarged and lies in the middle of its box, so the
            // centre pixel has its colour.
            EXPECT_EQ(grabbed.pixelColor(grabbed.rect().center()), colours[number - 1]);
            form->BitBtn1Click();
        }
    }
    // The draws did put questions in other places than their own.
    EXPECT_GT(seen.size(), 3u);
}

// Two attempts allowed, the review after the last: none after the first, so
// that the second is not taken with the right answers in hand; no third.
TEST_F(ClassroomFormTest, AttemptsAreCountedAndTheReviewWaitsForTheLast) {
    files.makeFolder("data");
    files.track("data/quiz");
    files.track("data/quiz/attempts.json");
    // The count of attempts is kept under the user's data folder. Pointing it at the scratch
    // folder before the first start makes the count begin at zero and leaves the real one alone.
    qputenv("XDG_DATA_HOME",
            QDir::current().absoluteFilePath(QStringLiteral("data")).toLocal8Bit());
    files.write("quiz.ini", "[test]\nattempts = 2\nreview = after_all\n");
    // Review windows are children of the form, so this counts the ones opened so far.
    const auto reviews = [&] { return form->findChildren<ReviewWindow *>().size(); };
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        form->N4->action()->trigger();
        ASSERT_TRUE(form->session().isTestRunning());
        form->BitBtn1Click();
        form->BitBtn1Click();
        EXPECT_EQ(reviews(), attempt == 2 ? 1 : 0);
    }
    // The third start has to be refused with a box, so the catcher is in place before it.
    ModalBoxCatcher catcher;
    form->N4->action()->trigger();
    ASSERT_EQ(catcher.boxes().size(), 1u);
    EXPECT_TRUE(catcher.boxes()[0].text.startsWith(
        QStringLiteral("Число попыток для этого теста: 2, и все они уже использованы.")));
    EXPECT_FALSE(form->session().isTestRunning());
    EXPECT_EQ(form->RadioGroup1->count(), 0);
    // The environment belongs to the whole process, so later tests would otherwise look for their
    // data in this scratch folder.
    qunsetenv("XDG_DATA_HOME");
}

} // namespace
