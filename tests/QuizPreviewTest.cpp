// The teacher's preview of a question against the quiz's own window: the
// question group's pixels, and the size a question's picture shows at.
#include "platform/core/CodePage.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TRadioGroup.h"
#include "teacher/window/QuestionsPage.h"
#include "teacher/window/QuizGroupPreview.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoGroup>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string cp1251(const char *utf8) { return encodeCp1251(QString::fromUtf8(utf8)); }

struct Shown {
    const char *caption;
    std::vector<const char *> options;
};

// The previews are drawn before the quiz's window exists, under the
// application's own style, as in the teacher's window; then the window's group
// shows each question, and what the client area shows of it is compared.
TEST(QuizPreviewTest, PreviewIsTheQuizWindowsGroupPixelForPixel) {
    // clang-format off
    const Shown cases[] = {
        //  caption                                                        options
        {   "Короткий вопрос",                                             {"да", "нет"}},
        {   "Очень длинный вопрос, который окно теста обрезает у своего правого края, "
            "потому что он не помещается в одну строку",                   {"a", "b", "c"}},
        {   "&Access key и вариант, который окно обрезает",               {"вариант ответа, который тоже слишком длинный для кнопки окна теста", "2"}},
        {   "Один",                                                        {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
    };
    // clang-format on
    std::vector<QImage> previews;
    for (const Shown &shown : cases) {
        QuizGroupPreview preview;
        std::vector<std::string> options;
        for (const char *option : shown.options)
            options.push_back(cp1251(option));
        preview.showQuestion(cp1251(shown.caption), options);
        previews.push_back(preview.pixmap().toImage());
    }

    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    TRadioGroup *group = form.RadioGroup1;
    const QRect inClient = group->geometry() & form.clientArea()->rect();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].caption);
        form.setGroupCaption(cp1251(cases[i].caption));
        form.clearOptions();
        for (const char *option : cases[i].options)
            form.addOption(cp1251(option));
        QCoreApplication::processEvents();
        const QImage window = form.clientArea()->grab(inClient).toImage();
        ASSERT_EQ(previews[i].size(), window.size());
        // Compared as images: gtest would print 24 bytes of each.
        EXPECT_TRUE(previews[i].convertToFormat(QImage::Format_RGB32) ==
                    window.convertToFormat(QImage::Format_RGB32));
    }
}

// A picture larger than the quiz's box shows in the teacher's window at the
// size the quiz's picture box gives it.
TEST(QuizPreviewTest, PictureShowsAtTheQuizsSize) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("1.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\r\nQ\r\na\r\nb\r\notvet\r\n1\r\n");
    file.close();
    QImage picture(1000, 500, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(folder.filePath("big.png")));

    QUndoGroup group;
    QuestionsPage page(group);
    page.openFolder(folder.path());
    page.showQuestion(0);
    ASSERT_TRUE(page.setPicture(folder.filePath("big.png")));
    const QSize shown = page.findChild<QLabel *>("pictureView")->pixmap().size();

    TForm1 form;
    const QSize box = form.Image1->size();
    EXPECT_EQ(shown, picture.size().scaled(box, Qt::KeepAspectRatio));
}

} // namespace
