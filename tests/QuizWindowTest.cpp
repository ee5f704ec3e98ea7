/*
 * Drives a real TForm1 through its menu actions, keys and mouse clicks, then checks what its
 * widgets show and what their accessible interfaces say. The fixture shows a new form for each
 * test; chooseInformatics writes the two-question sample as 1.dat and triggers the menu item that
 * loads it, so it must run before a test looks at a question. From there a press of BitBtn1 grades
 * the selected option and moves on, until the results appear. The palette test builds its own
 * form, because its palette has to be set first.
 */
#include "ModalBoxCatcher.h"
#include "ScratchFiles.h"
#include "ShownText.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FormDesign.h"
#include "platform/widgets/TBitBtn.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TMenuItem.h"
#include "platform/widgets/TPanel.h"
#include "platform/widgets/TRadioGroup.h"
#include "window/Form1Design.h"
#include "window/Unit1.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Two questions in Windows-1251: the first with four options (answer 2), the
// second with texts that look like markup and hold "&&".
const char *const informatics = "2\r\n"
                                "\xC2\xEE\xEF\xF0\xEE\xF1 1\r\n" // "Вопрос 1"
                                "a\r\nb\r\nc\r\nd\r\n"
                                "otvet\r\n"
                                "2\r\n"
                                "<b>bold</b> && more\r\n"
                                "<i>one</i>\r\n"
                                "x && y\r\n"
                                "otvet\r\n"
                                "1\r\n";

class QuizWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        form = std::make_unique<TForm1>();
        form->show();
        // Being exposed is not enough here: QApplication::focusWidget() is null while no window of
        // the program is active, and several tests compare it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The file has to be written before the action is triggered, because the action reads it at
    // once. Afterwards the group shows "Вопрос 1" with its four options, none of them selected.
    void chooseInformatics() {
        files.write("1.dat", informatics);
        form->N4->action()->trigger();
    }

    // Declared before the form, so it is destroyed after it: the scratch files outlive the window
    // that may have one of them open.
    ScratchFiles files;
    std::unique_ptr<TForm1> form;
};

// Walks the design table the form is described by, so a control added there is checked without a
// change here. Positions are relative to the parent widget, as QWidget::pos() gives them.
TEST_F(QuizWindowTest, EveryControlStartsAtItsDesignedPlaceWithItsCaption) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(form->frameGeometry(), QRect(185, 140, 758, 529));
    EXPECT_EQ(form->clientArea()->minimumSize(), QSize(744, 473));
    const FormDesign &design = form1Design();
    for (std::size_t i = 0; i < design.controlCount; ++i) {
        const ControlDesign &c = design.controls[i];
        SCOPED_TRACE(c.name);
        const QWidget *widget = form->control<QWidget>(c.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isVisible());
        EXPECT_EQ(widget->pos(), QPoint(c.left, c.top));
        // A control without a caption has a null pointer in the table; it is compared as empty
        // text.
        const QString caption = QString::fromUtf8(c.caption ? c.caption : "");
        if (auto *label = qobject_cast<const TLabel *>(widget)) {
            // Labels size themselves to their caption in the window's font.
            const QFontMetrics metrics(label->font());
            EXPECT_EQ(label->caption(), caption);
            // An empty caption is measured as a single space, so an empty label is one space wide
            // and one line high, not zero wide.
            EXPECT_EQ(label->size(),
                      QSize(metrics.horizontalAdvance(caption.isEmpty() ? " " : caption),
                            metrics.height()));
            continue;
        }
        EXPECT_EQ(widget->size(), QSize(c.width, c.height));
        EXPECT_EQ(shownText(widget), caption);
    }
    EXPECT_EQ(form->RadioGroup1->count(), 0);
    // -1 stands for no selection, here and in the tests below.
    EXPECT_EQ(form->RadioGroup1->itemIndex(), -1);
    EXPECT_EQ(form->Button1->font().pixelSize(), 16);
    EXPECT_TRUE(form->Button1->font().bold());
    EXPECT_EQ(form->Image1->picture().width(), 261);
    EXPECT_EQ(form->Image1->picture().height(), 196);
    // The focus starts on the main button; the test of the Tab order takes its first step from
    // there.
    EXPECT_EQ(QApplication::focusWidget(), form->BitBtn1);
}

// The picture shows at its natural size at the control's top-left corner, pixel for
// pixel as decoded for the control's display; the margin beyond it is the panel's.
TEST_F(QuizWindowTest, ThePictureIsDrawnAsDecodedAtTheTopLeft) {
    TImage *image = form->Image1;
    const QImage shown = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Decoded for the same colour depth as the control's, since the pixels a decoding gives may
    // depend on it.
    const QImage decoded =
        image->picture().bitmap(image->depth()).convertToFormat(QImage::Format_RGB32);
    // The control is 4 pixels wider and 5 higher than the picture, so a margin is left at the
    // right (columns 261 to 264) and at the bottom (rows 196 to 200).
    ASSERT_EQ(shown.size(), QSize(265, 201));
    ASSERT_EQ(decoded.size(), QSize(261, 196));
    // The four corners and the middle go first: a mismatch there is reported with its point and
    // both colours, which the comparison of whole images below cannot do. The picture's last pixel
    // is (260, 195).
    for (const QPoint at :
         {QPoint(0, 0), QPoint(260, 0), QPoint(0, 195), QPoint(260, 195), QPoint(130, 98)}) {
        SCOPED_TRACE(testing::Message() << at.x() << ", " << at.y());
        EXPECT_EQ(shown.pixel(at), decoded.pixel(at));
    }
    EXPECT_EQ(shown.copy(0, 0, 261, 196), decoded);
    // The first column past the picture, the first row past it, and the control's last pixel.
    for (const QPoint at : {QPoint(261, 0), QPoint(0, 196), QPoint(264, 200)}) {
        SCOPED_TRACE(testing::Message() << at.x() << ", " << at.y());
        EXPECT_EQ(shown.pixel(at), toQColor(TColor::Silver).rgb());
    }
}

TEST_F(QuizWindowTest, MenuShowsItsCaptionsAsWrittenAndTheIdleItemsDoNothing) {
    const QList<QAction *> bar = form->menuBar()->actions();
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0]->text(), QStringLiteral("?"));
    EXPECT_EQ(bar[1]->text(), QStringLiteral("Выход"));
    EXPECT_EQ(bar[2]->text(), QStringLiteral("Предметы"));
    ASSERT_NE(form->N3->list(), nullptr);
    const QList<QAction *> list = form->N3->list()->actions();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0]->text(), QStringLiteral("Информатика"));
    EXPECT_EQ(list[1]->text(), QStringLiteral("русский язык"));
    EXPECT_EQ(list[2]->text(), QStringLiteral("психология"));
    for (QAction *action : bar + list) {
        EXPECT_TRUE(action->isEnabled());
        EXPECT_FALSE(action->isChecked());
    }

    // With the file in place, an idle item wired by mistake to the loading command would change
    // the captions checked below instead of failing quietly.
    files.write("1.dat", informatics);
    // Has to exist before the actions are triggered, to catch a box they might open.
    ModalBoxCatcher catcher;
    form->N1->action()->trigger();
    form->N6->action()->trigger();
    // Lets the event loop run for a moment, so that something an action had put off would also
    // show.
    QTest::qWait(20);
    EXPECT_TRUE(catcher.boxes().empty());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->BitBtn1->text(), QStringLiteral("СТАРТ"));
    EXPECT_EQ(form->RadioGroup1->caption(), QStringLiteral("Отметьте верный ответ"));
}

TEST_F(QuizWindowTest, TheMenuIsReachedWithAltArrowsAndReturn) {
    files.write("1.dat", informatics);
    // Alt moves the keyboard to the menu bar's first entry. Two steps to the right reach the
    // third, "Предметы", and Return opens its list.
    QTest::keyClick(form.get(), Qt::Key_Alt);
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Return})
        QTest::keyClick(form->menuBar(), key);
    QMenu *list = form->N3->list();
    // The list opens as a popup of its own, so the next key waits until it is visible.
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 1000));
    // A list opened from the keyboard has its first entry current, so Return picks "Информатика".
    // The main button then reads "Далее>>"; it becomes "Дальше  >>" after the first answer and
    // "ВСЕ!" after the last.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(form->BitBtn1->text(), QStringLiteral("Далее>>"));
}

TEST_F(QuizWindowTest, FourOptionsAreLaidOutAtTheFormulasPlaces) {
    chooseInformatics();
    EXPECT_EQ(form->RadioGroup1->caption(), QStringLiteral("Вопрос 1"));
    ASSERT_EQ(form->RadioGroup1->count(), 4);
    // The buttons are stacked without gaps: each top is the one before plus the height of 111, as
    // 15 + 111 = 126 and 126 + 111 = 237. The last one ends at 348 + 111 = 459.
    const int tops[] = {15, 126, 237, 348};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(form->RadioGroup1->buttonRect(i), QRect(8, tops[i], 431, 111));
    }
}

// The text is checked twice, as the group holds it and as a screen reader gets it, because a wrong
// decoding could sit in either path. The group's accessible children are numbered like its
// options, from 0.
TEST_F(QuizWindowTest, AnOptionInWindows1251ShowsAndReadsAsCyrillic) {
    files.write("1.dat", "1\r\n?\r\nnet\r\n\xC4\xE0\r\notvet\r\n2\r\n"); // "Да"
    form->N4->action()->trigger();
    ASSERT_EQ(form->RadioGroup1->count(), 2);
    EXPECT_EQ(form->RadioGroup1->itemText(1), QString::fromUtf8("Да"));
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(form->RadioGroup1)->child(1)->text(QAccessible::Name),
        QString::fromUtf8("Да"));
}

TEST_F(QuizWindowTest, MarkupAndDoubleAmpersandsInTheFileShowAsPlainText) {
    chooseInformatics();
    // Space presses the main button and so moves on to the second question, the one with the
    // markup.
    QTest::keyClick(form->BitBtn1, Qt::Key_Space);
    EXPECT_EQ(form->RadioGroup1->caption(), QStringLiteral("<b>bold</b> && more"));
    // The caption keeps "&&" as the file has it, while the accessible name holds the single "&"
    // that the pair stands for on screen. The tags stay in both, as ordinary characters.
    EXPECT_EQ(accessibleName(form->RadioGroup1), QStringLiteral("<b>bold</b> & more"));
    QAccessibleInterface *group = QAccessible::queryAccessibleInterface(form->RadioGroup1);
    ASSERT_EQ(group->childCount(), 2);
    EXPECT_EQ(group->child(0)->text(QAccessible::Name), QStringLiteral("<i>one</i>"));
    EXPECT_EQ(group->child(1)->text(QAccessible::Name), QStringLiteral("x & y"));
}

TEST_F(QuizWindowTest, AnsweringEveryQuestionShowsTheCountsAndTheGrade) {
    chooseInformatics();
    // The file counts answers from 1 and the group from 0, so button 1 is the file's answer 2, the
    // right one.
    QTest::mouseClick(form->RadioGroup1, Qt::LeftButton, {},
                      form->RadioGroup1->buttonRect(1).center());
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(form->BitBtn1->text(), QStringLiteral("Дальше  >>"));
    // The selection must not carry over to the next question, or a press without a choice would
    // grade the old index.
    EXPECT_EQ(form->RadioGroup1->itemIndex(), -1);
    form->BitBtn1->setFocus();
    QTest::keyClick(form->BitBtn1, Qt::Key_Return); // nothing selected: wrong
    EXPECT_EQ(form->BitBtn1->text(), QStringLiteral("ВСЕ!"));
    // One right and one wrong out of two questions gives the grade 3; the test with both wrong
    // further down gets a 2.
    EXPECT_EQ(form->Label1->caption(), QStringLiteral("1"));
    EXPECT_EQ(form->Label3->caption(), QStringLiteral("1"));
    EXPECT_EQ(form->Label6->caption(), QStringLiteral("3"));
    EXPECT_EQ(form->RadioGroup1->caption(), QString());
    EXPECT_TRUE(form->Panel1->isVisible());
}

// Before a file is loaded the group has no options and Tab passes over it. With options it is one
// stop in the round, not one for each option, and the focus lands on the selected one.
TEST_F(QuizWindowTest, TabGoesRoundTheButtonsAndTheSelectedOption) {
    // Sent to whichever widget has the focus at that moment, so repeated calls walk along the
    // chain.
    auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    tab();
    EXPECT_EQ(QApplication::focusWidget(), form->Button1);
    tab();
    EXPECT_EQ(QApplication::focusWidget(), form->BitBtn1);

    chooseInformatics();
    form->RadioGroup1->setItemIndex(2);
    // Loading through the action left the focus on BitBtn1, so the first Tab reaches Button1 and
    // the second the group.
    tab();
    tab();
    EXPECT_EQ(QApplication::focusWidget(), form->RadioGroup1);
    EXPECT_EQ(form->RadioGroup1->focusedButton(), 2);
    tab();
    EXPECT_EQ(QApplication::focusWidget(), form->BitBtn1);
}

// Tab and Shift+Tab reach the options whenever the question has them: the
// focus lands on the selected option, or on the first without selecting it;
// Space then selects the focused one.
TEST_F(QuizWindowTest, TabReachesTheOptionsWhetherOneIsSelectedOrNot) {
    struct Case {
        int selected;
        bool backwards;
        // The option expected to have the focus, and to be selected after Space; it is 0 where
        // nothing was selected.
        int focused;
    };
    // clang-format off
    const Case cases[] = {
        // selected  Shift+Tab  focused
        {  -1,       false,     0 },
        {   2,       false,     2 },
        {  -1,       true,      0 },
        {   1,       true,      1 },
    };
    // clang-format on
    chooseInformatics();
    TRadioGroup *group = form->RadioGroup1;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << (c.backwards ? " back" : ""));
        // The Space at the end of the preceding case left an option selected, so each case starts
        // again from none.
        group->setItemIndex(-1);
        group->setItemIndex(c.selected);
        // Tab goes BitBtn1, Button1, the options; Shift+Tab the other way.
        QWidget *from = c.backwards ? form->BitBtn1 : form->Button1;
        // Also takes the focus off the group, where the preceding case left it.
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Tab, c.backwards ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_TRUE(group->hasFocus());
        EXPECT_EQ(group->focusedButton(), c.focused);
        // Arriving by Tab must not answer the question: with nothing selected, option 0 has the
        // focus and the index is still -1.
        EXPECT_EQ(group->itemIndex(), c.selected);
        QTest::keyClick(group, Qt::Key_Space);
        // In the first row Space changes the index from -1 to 0; in the second, option 2 was
        // selected already and stays so.
        EXPECT_EQ(group->itemIndex(), c.focused);
    }
}

// The results' numbers are labelled by their captions for a reader.
TEST_F(QuizWindowTest, EachResultIsLabelledByItsCaption) {
    struct Case {
        QWidget *result;
        const char *caption;
    };
    // clang-format off
    const Case cases[] = {
        // result        labelled by
        { form->Label1,  "Кол-во верных ответов"   },
        { form->Label3,  "Кол-во неверных ответов" },
        { form->Label6,  "Ваша оценка"             },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        // Asks which objects act as a label for the result. Each entry pairs the labelling
        // object's interface with the kind of relation, hence the use of first below.
        const auto labels =
            QAccessible::queryAccessibleInterface(c.result)->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0].first->text(QAccessible::Name), QString::fromUtf8(c.caption));
    }
}

// Without a reader the focus stays where it is after a press, and the results
// panel keeps no name.
TEST_F(QuizWindowTest, WithoutAReaderTheFocusStaysOnTheMainButton) {
    chooseInformatics();
    form->BitBtn1->setFocus();
    // There are two questions, so the second press ends the quiz and the third comes after the
    // end: it must neither move the focus nor add to the two wrong answers.
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(form->BitBtn1, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), form->BitBtn1);
    }
    EXPECT_EQ(form->BitBtn1->text(), QStringLiteral("ВСЕ!"));
    // The panel is named once the event loop is back.
    const QString results =
        QStringLiteral("ВСЕ! Кол-во верных ответов 0, Кол-во неверных ответов 2, Ваша оценка 2");
    // Asks for the name afresh at each poll. The expected text is the button's caption followed by
    // the three results, each after its own caption.
    auto panelName = [&] {
        return QAccessible::queryAccessibleInterface(form->Panel1)->text(QAccessible::Name);
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return panelName() == results; }))
        << panelName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), form->BitBtn1);
}

TEST_F(QuizWindowTest, AMissingFileShowsTheErrorBoxAndChangesNothing) {
    // Set up before the action, since the box is modal and would otherwise hold the test until
    // somebody closed it.
    ModalBoxCatcher catcher;
    form->N5->action()->trigger();
    // Stops the test here when no box was caught, as the next line takes the first one.
    ASSERT_EQ(catcher.boxes().size(), 1u);
    const CaughtBox &box = catcher.boxes()[0];
    EXPECT_EQ(box.title, QStringLiteral("Quizwindowtest"));
    EXPECT_EQ(box.text, QStringLiteral("File not found."));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttonCount, 1);
    EXPECT_EQ(box.owner, form.get());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->BitBtn1->text(), QStringLiteral("СТАРТ"));
    EXPECT_EQ(form->RadioGroup1->caption(), QStringLiteral("Отметьте верный ответ"));
}

TEST_F(QuizWindowTest, BothExitCommandsCloseTheWindowWithAFileOpen) {
    chooseInformatics();
    form->N2->action()->trigger();
    EXPECT_FALSE(form->isVisible());

    // The menu command has closed the first window, so the exit button needs a new one. The
    // assignment destroys the old form once the new one is built.
    form = std::make_unique<TForm1>();
    form->show();
    // Being exposed is enough this time: the click is sent straight to the button and does not
    // depend on the focus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(QuizWindowTest, TheMainControlsAreReadableWithRoleTextAndState) {
    struct Case {
        QObject *object;
        QAccessible::Role role;
        const char *name;
    };
    // clang-format off
    const Case cases[] = {
        // control         role                      name
        { form->BitBtn1,     QAccessible::Button,     "СТАРТ"                 },
        { form->Button1,     QAccessible::Button,     "выход"                 },
        { form->Label1,      QAccessible::StaticText, "0"                     },
        { form->Label2,      QAccessible::StaticText, "Кол-во верных ответов" },
        { form->Label6,      QAccessible::StaticText, ""                      },
        { form->Panel1,      QAccessible::Pane,       ""                      },
        { form->RadioGroup1, QAccessible::Grouping,   "Отметьте верный ответ" },
        { form->Image1,      QAccessible::Graphic,    "Зимний лес"            },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(c.object);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), c.role);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(c.name));
    }
    // Holds just after the start, when the main button has the focus; the second half of the test
    // moves it to the options.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(form->BitBtn1)->state().focused);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(form->Button1)->state().focusable);

    chooseInformatics();
    form->RadioGroup1->setItemIndex(1);
    form->RadioGroup1->setFocus(Qt::TabFocusReason);
    QAccessibleInterface *option =
        QAccessible::queryAccessibleInterface(form->RadioGroup1)->child(1);
    EXPECT_EQ(option->text(QAccessible::Name), QStringLiteral("b"));
    // The position is counted from 1 for the reader, so the option at index 1 is the second of
    // four.
    EXPECT_EQ(option->text(QAccessible::Description), QStringLiteral("2 из 4"));
    EXPECT_TRUE(option->state().checked);
    EXPECT_TRUE(option->state().focused);
}

// The contrast ratio of the lightest and the darkest pixel of a picture, as
// the contrast of text on its background is measured: 21 for black on white,
// 11.5 for black on the quiz's grey; the smoothed edges of a small letter
// reach less, 9 or so. The palette's light text on that grey gives 1.6.
double contrastOf(const QImage &picture) {
    // Each starts at the far end of the scale, so the first pixel replaces both. A picture without
    // pixels would give 0.05 / 1.05, about 0.05, and fail the check that uses this.
    double darkest = 1, lightest = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            // Turns an sRGB channel from 0 to 1 into linear light: a straight line near black, a
            // power curve above. A channel of 192 is 0.753 and becomes about 0.527.
            auto linear = [](double c) {
                return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            };
            // The weights add up to 1, so the luminance of a grey is the linear value of its
            // channels.
            const double luminance = 0.2126 * linear(colour.redF()) +
                                     0.7152 * linear(colour.greenF()) +
                                     0.0722 * linear(colour.blueF());
            darkest = std::min(darkest, luminance);
            lightest = std::max(lightest, luminance);
        }
    }
    // The 0.05 keeps black from dividing by zero. White on black gives 1.05 / 0.05 = 21, and a
    // grey of 192 gives 0.577 / 0.05, about 11.5.
    return (lightest + 0.05) / (darkest + 0.05);
}

// A dark desktop palette: light text on dark faces.
QPalette darkPalette() {
    // The two colours are the button's and the window's, from which QPalette derives the other
    // roles. The text roles and the base are then set outright, for the active, inactive and
    // disabled groups alike.
    QPalette dark(QColor(45, 45, 45), QColor(30, 30, 30));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(240, 240, 240));
    dark.setColor(QPalette::Base, QColor(18, 18, 18));
    return dark;
}

TEST(QuizWindowPaletteTest, TextOnTheFixedGreyKeepsItsContrastUnderADarkPalette) {
    const QPalette before = QApplication::palette();
    // The palette belongs to the whole application, so it is set before the form is built and put
    // back after the inner block has destroyed the form.
    QApplication::setPalette(darkPalette());
    ScratchFiles files;
    files.write("1.dat", informatics);
    {
        TForm1 form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.N4->action()->trigger();
        QApplication::processEvents();
        TRadioGroup *group = form.RadioGroup1;
        const QRect option = group->buttonRect(0);
        struct Case {
            const char *what;
            QWidget *control;
            QRect part;
        };
        // Small parts are grabbed, so that other dark or light pixels do not count as text. The
        // option's part starts 18 pixels in, past the round mark, and the question's is as wide as
        // its caption.
        const Case cases[] = {
            {"the question", group,
             QRect(8, 0, QFontMetrics(group->font()).horizontalAdvance(group->caption()),
                   form.lineHeight())},
            {"an option's text", group,
             QRect(option.left() + 18, option.top(), 20, option.height())},
            {"a result's caption", form.Label2, form.Label2->rect()},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            // Lies between the 9 or so that small dark letters reach on the grey and the 1.6 of
            // light ones.
            EXPECT_GT(contrastOf(c.control->grab(c.part).toImage()), 7.0);
        }
    }
    QApplication::setPalette(before);
}

} // namespace
