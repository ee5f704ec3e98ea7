/*
 * Drives the adder's window with mouse and key events and compares what it then shows: places and
 * captions, sums, error boxes, the way of the focus, and what a screen reader is told. The fixture
 * builds a new window for each test, so a test starts with empty texts and the focus on Button1,
 * and inside a test the steps build on one another. Key events are sent to the widget that has the
 * focus, which is why the window must be active first.
 */
#include "ModalBoxCatcher.h"
#include "ShownText.h"
#include "adder/Form1Design.h"
#include "adder/Unit1.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FormDesign.h"
#include "platform/widgets/TButton.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TPanel.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Owns the window under test and offers the two shortcuts the tests share, press() for a whole
// computation and focus() for the widget that keys should go to.
class AdderWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        form = std::make_unique<TForm1>();
        form->show();
        // QApplication::focusWidget() is null while no window of the program is active, and the
        // key tests would then have no widget to send to. A failure here keeps the test body from
        // running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The texts are set directly and the click is delivered before the call returns, so a caller
    // can read the panel or the caught box on its next line. Both boxes are overwritten, so
    // nothing remains of an earlier case.
    void press(const QString &text1, const QString &text2) {
        form->Edit1->setText(text1);
        form->Edit2->setText(text2);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    }
    QWidget *focus() const { return QApplication::focusWidget(); }

    std::unique_ptr<TForm1> form;
};

TEST_F(AdderWindowTest, EveryControlStartsAtItsDesignedPlaceWithItsCaption) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(form->frameGeometry(), QRect(277, 280, 651, 350));
    EXPECT_EQ(form->clientArea()->minimumSize(), QSize(553, 289));
    EXPECT_EQ(form->clientArea()->palette().color(QPalette::Window), toQColor(TColor::BtnFace));
    // The expected places come from the design table itself, so a control added to the table is
    // checked here with no change to the test.
    const FormDesign &design = form1Design();
    for (std::size_t i = 0; i < design.controlCount; ++i) {
        const ControlDesign &c = design.controls[i];
        SCOPED_TRACE(c.name);
        const QWidget *widget = form->control<QWidget>(c.name);
        // Stops the test, since the lines below use the pointer.
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isVisible());
        EXPECT_EQ(widget->pos(), QPoint(c.left, c.top));
        EXPECT_EQ(widget->font().pixelSize(), 16);
        EXPECT_TRUE(widget->font().bold());
        EXPECT_TRUE(widget->font().italic());
        EXPECT_EQ(shownText(widget), QString::fromUtf8(c.caption));
        // Labels take their size from their text, not from the table; the two of them are measured
        // below.
        if (c.kind != ControlKind::Label) {
            EXPECT_EQ(widget->size(), QSize(c.width, c.height));
        }
    }
    EXPECT_EQ(form->Label1->caption(),
              QStringLiteral("введите два произвольных числа и нажмите \"Сложить\""));

    // Label1 wraps centred within its 193 pixels; Label2 is one line of its text.
    const QFontMetrics metrics(form->Label1->font());
    // The height of 1000 merely leaves room to wrap; only the height the text really takes is
    // used.
    const QRect wrapped = metrics.boundingRect(
        QRect(0, 0, 193, 1000), Qt::TextWordWrap | Qt::AlignHCenter, form->Label1->caption());
    EXPECT_EQ(form->Label1->size(), QSize(193, wrapped.height()));
    // At least three lines high, which shows that the text did wrap in this font.
    EXPECT_GE(form->Label1->height(), 3 * metrics.height());
    EXPECT_EQ(form->Label2->size(),
              QSize(metrics.horizontalAdvance(form->Label2->caption()), metrics.height()));

    EXPECT_EQ(form->Panel1->palette().color(QPalette::Window), toQColor(TColor::BtnFace));
    // Tab passes the panel by, though the arrow keys can still give it the focus.
    EXPECT_FALSE(form->Panel1->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(form->Button1->isDefault());
    // 1 << 30 is 1073741824 characters, in effect no limit; a plain QLineEdit stops at 32767.
    EXPECT_GE(form->Edit1->maxLength(), 1 << 30);
    EXPECT_EQ(focus(), form->Button1);
}

// Sums are shown with two decimals: -5 + 0.125 is -4.875 and appears as -4.88. 1e36 is still
// written out in its 37 digits, while 1.5e36 changes to the form with an exponent. 1e6000 counts
// as infinity and raises no error.
TEST_F(AdderWindowTest, PressingTheButtonShowsTheSumAndKeepsTheTexts) {
    struct Case {
        const char *text1;
        const char *text2;
        // The whole caption with its leading blanks. Short results are filled up to 8 characters,
        // so "5.00" gets four blanks and "-4.88" three; longer ones are not cut.
        const char *shown;
    };
    // clang-format off
    const Case cases[] = {
        //  text1      text2     panel
        {   "",        "",       "    0.00" },
        {   "2",       "3",      "    5.00" },
        {   " -5",     "0.125",  "   -4.88" },
        {   "1e6000",  "0",      "    +Inf" },
        {   "1e36",    "0",      "1000000000000000042000000000000000000.00" },
        {   "1.5e36",  "0",      " 1.5E+0036" },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text1);
        press(QString::fromUtf8(c.text1), QString::fromUtf8(c.text2));
        EXPECT_EQ(form->Panel1->caption(), QString::fromUtf8(c.shown));
        // The boxes keep the text as typed, the blank before "-5" included, and are not rewritten
        // as numbers.
        EXPECT_EQ(form->Edit1->text(), QString::fromUtf8(c.text1));
        EXPECT_EQ(form->Edit2->text(), QString::fromUtf8(c.text2));
    }
}

// The caption is centred as a whole, its leading blanks included, so the digits
// sit right of the panel's centre.
TEST_F(AdderWindowTest, TheSumIsCentredWithItsLeadingBlanks) {
    press(QStringLiteral("2"), QStringLiteral("3"));
    // Looks at the painted pixels, because the caption alone cannot tell where the digits are
    // drawn.
    const QImage face = form->Panel1->grab().toImage();
    const QRgb background = toQColor(TColor::BtnFace).rgb();
    // Starts beyond both ends, so the first painted pixel sets both values; if nothing is painted,
    // last stays below first and the assertion after the loop stops the test.
    int first = face.width();
    int last = -1;
    // Leaves out the outermost pixel on each side, where the panel's edge would count as text.
    for (int x = 1; x < face.width() - 1; ++x)
        for (int y = 1; y < face.height() - 1; ++y)
            if (face.pixel(x, y) != background) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    ASSERT_GE(last, first);
    // The middle of the digits is (first + last) / 2, so a sum above the width puts it right of
    // the centre: with a width of 100, ink from 50 to 70 gives 120.
    EXPECT_GT(first + last, face.width());
    const QFontMetrics metrics(form->Panel1->font());
    // The text is centred in the width less one pixel of edge on each side, and the left edge is
    // added back.
    const int textLeft = 1 + (face.width() - 2 - metrics.horizontalAdvance("    5.00")) / 2;
    // The digits start after four blanks. The 3 pixels allow for rounding and for the small gap
    // between a glyph's origin and its ink.
    EXPECT_NEAR(first, textLeft + metrics.horizontalAdvance("    "), 3);
}

// 1e400 is too large for a double, whose limit is about 1.8e308, and gives the overflow box, and
// so does 1e308 + 1e308, where each number fits but the sum does not. 1e6000 is taken as infinity,
// so adding its negative is an invalid operation, not an overflow.
TEST_F(AdderWindowTest, AnErrorShowsTheBoxAndLeavesThePanelAsItWas) {
    struct Case {
        const char *text1;
        const char *text2;
        const char *box;
    };
    // clang-format off
    const Case cases[] = {
        //  text1      text2      box text
        {   "1e400",   "",        "Floating point overflow." },
        {   "1e308",   "1e308",   "Floating point overflow." },
        {   "1e6000",  "-1e6000", "Invalid floating point operation." },
        {   "1,5",     "1",       "'1,5' is not a valid floating point value." },
        {   "2",       "три",     "'три' is not a valid floating point value." },
        // a character without a Windows-1251 form reaches the sum as "?"
        {   "5",       "٥",       "'?' is not a valid floating point value." },
    };
    // clang-format on
    for (const char *before : {"", "    5.00"}) {
        SCOPED_TRACE(before);
        // The round with the empty text must come first: it relies on the panel of a new window,
        // and after a sum the panel is not empty again.
        if (*before)
            press(QStringLiteral("2"), QStringLiteral("3"));
        for (const Case &c : cases) {
            SCOPED_TRACE(c.text1);
            // A new catcher for each case, in place before the press, so the count of one box is
            // this press's alone.
            ModalBoxCatcher catcher;
            press(QString::fromUtf8(c.text1), QString::fromUtf8(c.text2));
            ASSERT_EQ(catcher.boxes().size(), 1u);
            const CaughtBox &box = catcher.boxes()[0];
            EXPECT_EQ(box.text, QString::fromUtf8(c.box));
            EXPECT_EQ(box.title, QStringLiteral("Adderwindowtest"));
            EXPECT_EQ(box.icon, QMessageBox::Critical);
            EXPECT_EQ(box.buttonCount, 1);
            EXPECT_TRUE(box.applicationModal);
            EXPECT_EQ(form->Panel1->caption(), QString::fromUtf8(before));
            EXPECT_TRUE(form->isVisible());
        }
    }
    // After all the errors a valid pair is still computed.
    press(QStringLiteral("0.5"), QStringLiteral("0.25"));
    EXPECT_EQ(form->Panel1->caption(), QStringLiteral("    0.75"));
}

TEST_F(AdderWindowTest, TabAndShiftTabGoRoundTheButtonAndTheEditBoxes) {
    // The focus is checked before Tab is pressed, so the first name is where the window starts.
    // The last Tab, pressed on Edit1, leaves the focus on Edit2.
    const char *forward[] = {"Button1", "Edit1", "Edit2", "Button1", "Edit1"};
    for (const char *name : forward) {
        SCOPED_TRACE(name);
        EXPECT_EQ(focus(), form->control<QWidget>(name));
        QTest::keyClick(focus(), Qt::Key_Tab);
    }
    // Here the key comes before the check, so the walk goes on from Edit2 and its first stop is
    // Edit1.
    for (const char *name : {"Edit1", "Button1", "Edit2", "Edit1"}) {
        SCOPED_TRACE(name);
        QTest::keyClick(focus(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focus(), form->control<QWidget>(name));
    }
}

// The arrows follow the ring Button1, Edit1, Edit2, Panel1: Right and Down go forward, Left and Up
// back. Tab goes round the same ring without the panel. Each step starts where the one before it
// ended, so rows cannot be moved or removed singly.
TEST_F(AdderWindowTest, ArrowKeysOnTheButtonAndThePanelMoveInTabOrder) {
    struct Step {
        Qt::Key key;
        const char *focus;
    };
    // clang-format off
    const Step steps[] = {
        //  key              focus after it
        {   Qt::Key_Right,   "Edit1"   },
        {   Qt::Key_Right,   "Edit1"   }, // an edit box keeps its arrow keys
        {   Qt::Key_Tab,     "Edit2"   },
        {   Qt::Key_Up,      "Edit2"   },
        {   Qt::Key_Tab,     "Button1" },
        {   Qt::Key_Down,    "Edit1"   },
        {   Qt::Key_Tab,     "Edit2"   },
        {   Qt::Key_Tab,     "Button1" },
        {   Qt::Key_Left,    "Panel1"  }, // the panel takes the focus from the arrows
        {   Qt::Key_Right,   "Button1" },
        {   Qt::Key_Up,      "Panel1"  },
        {   Qt::Key_Up,      "Edit2"   },
        {   Qt::Key_Tab,     "Button1" },
        {   Qt::Key_Left,    "Panel1"  },
        {   Qt::Key_Down,    "Button1" },
    };
    // clang-format on
    for (const Step &step : steps) {
        SCOPED_TRACE(step.focus);
        QTest::keyClick(focus(), step.key);
        EXPECT_EQ(focus(), form->control<QWidget>(step.focus));
    }

    // Tab and the arrows pass over a disabled or hidden control to the next one.
    struct Skip {
        const char *away; // the control disabled or hidden
        // True hides the control, false disables it.
        bool hidden;
        const char *from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *focus;
    };
    // clang-format off
    const Skip skips[] = {
        //  away      hidden  from       key              modifiers           focus after it
        {   "Edit2",  false,  "Edit1",   Qt::Key_Tab,     Qt::NoModifier,     "Button1" },
        {   "Edit2",  false,  "Button1", Qt::Key_Tab,     Qt::ShiftModifier,  "Edit1"   },
        {   "Edit2",  false,  "Panel1",  Qt::Key_Up,      Qt::NoModifier,     "Edit1"   },
        {   "Edit2",  true,   "Edit1",   Qt::Key_Tab,     Qt::NoModifier,     "Button1" },
        {   "Edit2",  true,   "Panel1",  Qt::Key_Up,      Qt::NoModifier,     "Edit1"   },
        {   "Edit1",  false,  "Button1", Qt::Key_Right,   Qt::NoModifier,     "Edit2"   },
        {   "Edit1",  true,   "Button1", Qt::Key_Right,   Qt::NoModifier,     "Edit2"   },
        {   "Edit1",  true,   "Button1", Qt::Key_Tab,     Qt::NoModifier,     "Edit2"   },
    };
    // clang-format on
    for (const Skip &skip : skips) {
        SCOPED_TRACE(testing::Message() << skip.away << (skip.hidden ? " hidden, " : " disabled, ")
                                        << "from " << skip.from);
        QWidget *away = form->control<QWidget>(skip.away);
        // The focus is placed before the other control is taken away, so taking it away does not
        // itself move the focus.
        form->control<QWidget>(skip.from)->setFocus();
        if (skip.hidden)
            away->hide();
        else
            away->setEnabled(false);
        QTest::keyClick(focus(), skip.key, skip.modifiers);
        EXPECT_EQ(focus(), form->control<QWidget>(skip.focus));
        // Both states are restored whichever was changed, so the next row starts with all controls
        // available.
        away->show();
        away->setEnabled(true);
    }
}

TEST_F(AdderWindowTest, EnterInAnEditBoxAndEscapeDoNothingEnterAndSpaceOnTheButtonCompute) {
    // Stands for the whole test, so the check at the end covers every key pressed.
    ModalBoxCatcher catcher;
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClicks(focus(), QStringLiteral("2"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClicks(focus(), QStringLiteral("3"));
    // The focus is on Edit2 with 2 and 3 already typed, so a key that did compute would fill the
    // panel and fail the check after the loop.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(focus(), key);
        EXPECT_EQ(focus(), form->Edit2);
    }
    EXPECT_EQ(form->Panel1->caption(), QString());
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClick(focus(), Qt::Key_Escape);
    EXPECT_EQ(form->Panel1->caption(), QString());
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(form->Panel1->caption(), QStringLiteral("    5.00"));

    // Setting the text from code leaves the focus on the button, so Space presses it: 7 + 3 gives
    // 10.00.
    form->Edit1->setText(QStringLiteral("7"));
    QTest::keyClick(focus(), Qt::Key_Space);
    EXPECT_EQ(form->Panel1->caption(), QStringLiteral("   10.00"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(catcher.boxes().empty());
}

TEST_F(AdderWindowTest, TabbingIntoAnEditBoxSelectsItsWholeText) {
    form->Edit2->setText(QStringLiteral("123.5"));
    // The cursor is put inside the text with nothing selected, so the selection seen later can
    // only come from the arrival of the focus.
    form->Edit2->setCursorPosition(2);
    QTest::keyClick(focus(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focus(), form->Edit2);
    EXPECT_EQ(form->Edit2->selectedText(), QStringLiteral("123.5"));
    // Typing replaces the selection; without it, "4" would be added to the old text.
    QTest::keyClicks(focus(), QStringLiteral("4"));
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("4"));
}

TEST_F(AdderWindowTest, EveryControlIsReadableWithItsRoleTextAndFocus) {
    // Gives the edit boxes and the panel a text to read, and leaves the focus on the button.
    press(QStringLiteral("2"), QStringLiteral("3"));
    struct Case {
        QObject *object;
        QAccessible::Role role;
        const char *text;
    };
    const Case cases[] = {
        {form->Label1, QAccessible::StaticText,
         "введите два произвольных числа и нажмите \"Сложить\""},
        {form->Label2, QAccessible::StaticText, "результат равен"},
        {form->Button1, QAccessible::Button, "Сложить"},
        {form->Edit1, QAccessible::EditableText, "2"},
        {form->Edit2, QAccessible::EditableText, "3"},
        {form->Panel1, QAccessible::Pane, "    5.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(c.object);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), c.role);
        // An edit box reports its content as its value; the other controls report their text as
        // their name.
        const QAccessible::Text kind =
            c.role == QAccessible::EditableText ? QAccessible::Value : QAccessible::Name;
        EXPECT_EQ(accessible->text(kind), QString::fromUtf8(c.text));
        // Compared for each control, so exactly the one with the focus may say that it has it.
        EXPECT_EQ(accessible->state().focused, static_cast<QWidget *>(c.object) == focus());
    }
    QTest::keyClick(focus(), Qt::Key_Left);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(form->Panel1)->state().focused);
}

// A reader hears each edit box by its name and the sum with its caption.
TEST_F(AdderWindowTest, TheEditBoxesAreNamedAndTheSumIsLabelledByItsCaption) {
    struct Case {
        QWidget *edit;
        const char *name;
    };
    // clang-format off
    const Case cases[] = {
        // edit          name
        { form->Edit1,   "Первое число" },
        { form->Edit2,   "Второе число" },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(c.edit)->text(QAccessible::Name),
                  QString::fromUtf8(c.name));
    }
    // Each relation is a pair of the related object's interface and the kind of relation; asking
    // for Label returns what labels the panel.
    const auto labels =
        QAccessible::queryAccessibleInterface(form->Panel1)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->object(), form->Label2);
    // Without a reader the focus stays on the button after a press.
    form->Button1->setFocus();
    QTest::keyClick(form->Button1, Qt::Key_Return);
    EXPECT_EQ(focus(), form->Button1);
}

TEST_F(AdderWindowTest, ClosingTheWindowEndsTheProgramWithoutAQuestion) {
    ModalBoxCatcher catcher;
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    // Qt ends the event loop when the last visible window with this attribute closes. The
    // attribute is checked because the test runs no event loop that could end.
    EXPECT_TRUE(form->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_TRUE(catcher.boxes().empty());
}

} // namespace
