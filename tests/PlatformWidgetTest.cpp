/*
 * Exercises the Qt widgets behind a designed form: fonts and scaling, placing on the screen, error
 * boxes, focus, keys and accessibility. One table of controls feeds one FormDesign, and the
 * expected places are computed from that table or written out from its numbers. Tests on the
 * PlatformWidgetTest fixture each get a new form, shown and active, and look controls up by name;
 * the others call the scaling, placing and application functions directly. Some tests run a table
 * of steps in which a row starts from the focus or selection that the row before it left, so the
 * order of those rows matters.
 */
#include "ModalBoxCatcher.h"
#include "ShownText.h"
#include "platform/core/Exceptions.h"
#include "platform/widgets/Accessibility.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/DesignScale.h"
#include "platform/widgets/FormDesign.h"
#include "platform/widgets/ScreenFit.h"
#include "platform/widgets/TBitBtn.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TForm.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TPanel.h"
#include "platform/widgets/TRadioGroup.h"

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QProxyStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>

namespace {

// The form's own font, 11 pixels high at 96 dpi. DesignScale is built from it, so its line height
// decides how far places and sizes stretch at another resolution.
const FontDesign smallFont{11};
// Label1 alone uses this one, which lets a test tell a control's own font from the form's: at 120
// dpi they come out at 20 and 14 pixels.
const FontDesign bigFont{16, true, true};

// clang-format off
const ControlDesign controls[] = {
//   name        kind                     parent    left top width height caption                            tab colour / font / options
    {"Label1",   ControlKind::Label,      nullptr,   40,  40, 193,  60, "два  слова  &&  ещё  несколько слов", -1, TColor::Default, &bigFont, WordWrap | AlignCenter},
    {"Button1",  ControlKind::Button,     nullptr,  376,  32, 145,  81, "Сложить",                           0},
    {"Edit1",    ControlKind::Edit,       nullptr,   40, 176, 153,  28, "",                                  1},
    {"Edit2",    ControlKind::Edit,       nullptr,  256, 176, 145,  28, "",                                  2},
    {"Panel1",   ControlKind::Panel,      nullptr,  328, 240, 225,  49, "",                                  3,  TColor::BtnFace},
    {"Group1",   ControlKind::RadioGroup, nullptr,   -8, 300, 441, 465, "&Вопрос",                          -1,  TColor::GradientInactiveCaption},
    {"BitBtn1",  ControlKind::BitBtn,     "Panel1",   4,   4,  50,  20, "ok",                                0},
};
// clang-format on

const FormDesign design{"Form1",         277,       280, 651,      350,
                        TColor::BtnFace, smallFont, 13,  controls, std::size(controls)};

// Gives each test its own form built from the shared design, so items, captions and focus changed
// by one test don't reach the next.
class PlatformWidgetTest : public testing::Test {
  protected:
    // Focus and key tests need an active window, since QApplication::focusWidget() is null without
    // one. The wait is asserted, so a window that never becomes active fails here and the test
    // body is not run.
    void SetUp() override {
        form = std::make_unique<TForm>(design);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    template <class T> T *control(const char *name) { return form->control<T>(name); }

    // Destroyed with the fixture after each test; pointers got from control() must not outlive it.
    std::unique_ptr<TForm> form;
};

// Naming the designed family's substitute must pick the very font that asking for
// the designed family picks, in every style.
TEST(FormFontTest, SubstituteFamilyGivesTheDesignedFamilysFont) {
    struct Case {
        FontDesign design;
        const char *text;
    };
    // clang-format off
    const Case cases[] = {
        //  height bold   italic  text
        { { 11,    false, false }, "Сложить 12.50" },
        { { 16,    true,  false }, "выход" },
        { { 16,    true,  true  }, "результат равен" },
        { { 13,    false, true  }, "Ok" },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // toQFont names the substitute family. The copy below differs from it only in the family,
        // so height, weight and slant are the same on both sides of each comparison.
        const QFont ours = toQFont(c.design);
        QFont designed = ours;
        designed.setFamilies(QStringList{QStringLiteral("MS Sans Serif")});
        // QFontInfo reports the font that was really matched, while QFont only repeats what was
        // asked for; comparing the two QFont objects would show just the different family names.
        const QFontInfo oursInfo(ours), designedInfo(designed);
        EXPECT_EQ(oursInfo.family(), designedInfo.family());
        EXPECT_EQ(oursInfo.styleName(), designedInfo.styleName());
        EXPECT_EQ(oursInfo.pixelSize(), designedInfo.pixelSize());
        const QString text = QString::fromUtf8(c.text);
        // Equal names and pixel sizes don't prove equal glyphs, so the advance of a real text is
        // compared too, Cyrillic included.
        EXPECT_EQ(QFontMetrics(ours).horizontalAdvance(text),
                  QFontMetrics(designed).horizontalAdvance(text));
        EXPECT_EQ(QFontMetrics(ours).height(), QFontMetrics(designed).height());
    }
}

TEST(DesignScaleTest, ScalesFontsByResolutionAndGeometryByLineHeight) {
    const QFont font = toQFont(smallFont);
    // The line height at 96 dpi is the denominator of the geometry scale. It is measured and not
    // written as a number, because it depends on the font that the machine supplies.
    const int height96 = QFontMetrics(font).height();
    struct Case {
        double dpi;
        int fontPixels;
    };
    // clang-format off
    const Case cases[] = {
        // dpi  font pixels
        {  96,  11 },
        { 120,  14 },
        { 144,  17 },
        {  72,   8 },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dpi);
        const DesignScale scale(font, c.dpi);
        // Font size follows the resolution and is rounded: 11 * 120 / 96 = 13.75 gives 14, 11 *
        // 144 / 96 = 16.5 gives 17, and 11 * 72 / 96 = 8.25 gives 8.
        EXPECT_EQ(scale.font(font).pixelSize(), c.fontPixels);
        // Geometry follows the line height of the already rounded font, not the dpi ratio: with
        // heights of 16 and 13 the factor is about 1.23 at 120 dpi, not 1.25.
        const int height = QFontMetrics(scale.font(font)).height();
        // The negative value stands for a control that starts left of the form's edge, as Group1
        // does at -8.
        for (int pixels : {-8, 13, 465, 758}) {
            const double exact = double(pixels) * height / height96;
            // The cast to int cuts toward zero, so half a pixel is added away from zero on either
            // side. With heights 16 and 13, -8 becomes -9.85, then -10.35, then -10.
            EXPECT_EQ(scale.apply(pixels), int(exact < 0 ? exact - 0.5 : exact + 0.5)) << pixels;
        }
    }
    // At 96 dpi both line heights are the same, so a rectangle must come back unchanged, its
    // negative left edge included.
    EXPECT_EQ(DesignScale(font, 96).apply(QRect(-8, 8, 441, 465)), QRect(-8, 8, 441, 465));
}

TEST(DesignScaleTest, AFormAtAnotherResolutionScalesFontsAndThenEveryPlace) {
    // This form is never shown: the fonts and places must already be right when the constructor
    // returns.
    TForm form(design, 120);
    const DesignScale scale(toQFont(smallFont), 120);
    // Guards the rest of the test. If the line height were the same at both resolutions, the
    // comparisons below would pass without any scaling.
    ASSERT_NE(scale.apply(465), 465);
    EXPECT_EQ(form.clientArea()->font().pixelSize(), 14);
    // Label1 has its own font, scaled from its own height: 16 * 120 / 96 = 20.
    EXPECT_EQ(form.control<QWidget>("Label1")->font().pixelSize(), 20);
    EXPECT_EQ(form.lineHeight(), scale.apply(13));
    for (const ControlDesign &c : controls) {
        SCOPED_TRACE(c.name);
        const QRect placed = form.control<QWidget>(c.name)->geometry();
        EXPECT_EQ(placed.topLeft(), scale.apply(QRect(c.left, c.top, c.width, c.height)).topLeft());
        // A label sizes itself to its text, so only its top left corner is tied to the design.
        if (c.kind != ControlKind::Label) {
            EXPECT_EQ(placed.size(), scale.apply(QRect(c.left, c.top, c.width, c.height)).size());
        }
    }
    // The group is 572 high and 543 wide at a line height of 16, and the layout's
    // design pixels 5, 1, 8 and 10 scale by 16 / 13 to 6, 1, 10 and 12: its
    // 572 - 16 - 6 = 550 spare pixels give four buttons 137 high, the first at
    // 2 / 2 + 16 + 1 = 18, 10 from the left and 543 - 12 = 531 wide.
    auto *group = form.control<TRadioGroup>("Group1");
    for (const char *text : {"a", "b", "c", "d"})
        group->addItem(text);
    // Each top is the one before plus the button height of 137: 18, 155, 292, 429. The last button
    // ends at 566, inside the group's 572.
    const int tops[] = {18, 155, 292, 429};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(group->buttonRect(i), QRect(10, tops[i], 531, 137));
    }
}

// Each axis is settled by itself. A window too far right or down moves back just enough: 278 +
// 1137 passes 1366, so the left edge becomes 1366 - 1137 = 229. A window larger than the area
// takes the area's start and length, as 793 high becomes 768 at top 0. The area need not start at
// zero: with a top of 24, a window at -20 goes to 24, and on a second screen starting at 1366, one
// at 900 goes to 1366. An empty area changes nothing.
TEST(ScreenFitTest, AWindowMovesOntoTheScreenAndShrinksOnlyWhereItCannotFit) {
    struct Case {
        QRect outer;
        QRect available;
        QRect placed;
    };
    // clang-format off
    const Case cases[] = {
        // outer                        available                    placed
        { {185, 140,  758, 529},        {0,  0, 1920, 1080},         {185, 140,  758, 529} },
        { {278, 210, 1137, 793},        {0,  0, 1366,  768},         {229,   0, 1137, 768} },
        { {416, 420,  977, 525},        {0,  0, 1366,  768},         {389, 243,  977, 525} },
        { {370, 280, 1516, 1058},       {0, 24, 1366,  744},         {  0,  24, 1366, 744} },
        { {-50, -20,  300, 200},        {0, 24, 1366,  744},         {  0,  24,  300, 200} },
        { {900, 700,  300, 200},        {1366, 0, 1920, 1080},       {1366, 700, 300, 200} },
        { {185, 140,  758, 529},        {},                          {185, 140,  758, 529} },
    };
    // clang-format on
    for (const Case &c : cases) {
        // The position and the size of the area together name the row, as the same screen occurs
        // in more than one.
        SCOPED_TRACE(testing::Message() << c.outer.x() << "," << c.outer.y() << " in "
                                        << c.available.width() << "x" << c.available.height());
        EXPECT_EQ(keepInside(c.outer, c.available), c.placed);
    }
}

// The last character decides: above '.' in code order a full stop is added, otherwise the text
// stays as it is. So '/', just above the stop, gets one, while '-' just below it, a space and the
// stop itself don't. The empty message has no last character and stays empty. The last row holds
// Windows-1251 bytes above 0x7F, which must count as above the stop and not as negative chars.
TEST(ApplicationTest, ErrorTextEndsWithAFullStopAfterCharactersAboveTheStop) {
    struct Case {
        const char *message;
        const char *shown;
    };
    // clang-format off
    const Case cases[] = {
        // message                       shown
        { "File not found",              "File not found." },
        { "I/O error 104",               "I/O error 104."  },
        { "Ends.",                       "Ends."           },
        { "Ends ",                       "Ends "           },
        { "Ends-",                       "Ends-"           },
        { "Ends/",                       "Ends/."          },
        { "",                            ""                },
        { "\xCE\xF8\xE8\xE1\xEA\xE0",  "Ошибка."         },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(TApplication::errorText(c.message), QString::fromUtf8(c.shown));
    }
}

TEST(ApplicationTest, ErrorTextOfAHugeMessageKeepsItsStartAndEnd) {
    const std::string typed(1 << 20, '7');
    const QString end = QStringLiteral("' is not a valid number.");
    const QString shown = TApplication::errorText("'" + typed + "' is not a valid number");
    // The first 384 characters stay, here the quote and 383 sevens, then an ellipsis, then the
    // last 128. The added full stop counts among those 128: the ending is 24 long, which leaves
    // 104 sevens before it.
    EXPECT_EQ(shown, QLatin1Char('\'') + QString(383, QLatin1Char('7')) + QChar(0x2026) +
                         QString(128 - end.size(), QLatin1Char('7')) + end);
    // The longest text that is still shown whole here: 511 characters and the added full stop make
    // 512, with no ellipsis.
    EXPECT_EQ(TApplication::errorText(std::string(511, 'x')),
              QString(511, QLatin1Char('x')) + QLatin1Char('.'));
}

// The program name keeps a capital first letter and loses the inner ones, so this test depends on
// the name of its own executable.
TEST(ApplicationTest, TitleIsTheProgramNameWithTheRestInLowerCase) {
    EXPECT_EQ(TApplication::title(), QStringLiteral("Platformwidgettest"));
}

// The rows cover an exception of the platform's own, a standard one whose what() is shown,
// bad_alloc with its fixed text, and a thrown int, which has no text to show and must be caught
// all the same.
TEST(ApplicationTest, AnExceptionLeavingAHandlerEndsItAndShowsTheErrorBox) {
    struct Case {
        std::function<void()> raise;
        const char *text;
    };
    // clang-format off
    const Case cases[] = {
        // thrown                                          box text
        { [] { throw EInOutError(2); },                    "File not found."   },
        { [] { throw std::runtime_error("plain"); },       "plain."            },
        { [] { throw std::bad_alloc(); },                  "Out of memory."    },
        { [] { throw 42; },                                "Unexpected error." },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // A new catcher for each row, so the count of exactly one box below can't include a box
        // from an earlier row.
        ModalBoxCatcher catcher;
        int steps = 0;
        // run must return normally after the throw. The counter rises before raise() and would
        // rise again after it, so a value of 1 proves that the handler started and was cut short.
        TApplication::run([&] {
            ++steps;
            c.raise();
            ++steps;
        });
        EXPECT_EQ(steps, 1);
        // Asserted and not just expected, as the next line reads the first element.
        ASSERT_EQ(catcher.boxes().size(), 1u);
        const CaughtBox &box = catcher.boxes()[0];
        EXPECT_EQ(box.title, TApplication::title());
        EXPECT_EQ(box.text, QString::fromUtf8(c.text));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.buttonCount, 1);
        EXPECT_TRUE(box.applicationModal);
    }
    // The counterpart: a handler that ends normally runs once and brings up no box.
    ModalBoxCatcher catcher;
    int steps = 0;
    TApplication::run([&] { ++steps; });
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(catcher.boxes().empty());
}

TEST(ApplicationTest, TheClassicStyleReachesTheMenuBarWithAlt) {
    TApplication::initialize();
    // The application's style is a proxy around Qt's "windows" style; the cast gives null if
    // another kind of style is installed, and baseStyle() could then not be asked.
    const auto *classic = qobject_cast<const QProxyStyle *>(QApplication::style());
    ASSERT_NE(classic, nullptr);
    EXPECT_EQ(classic->baseStyle()->name(), QStringLiteral("windows"));
    EXPECT_TRUE(QApplication::style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation));
}

TEST(ApplicationTest, TheMenuBarsOverflowArrowIsTheWindowsStylesOwn) {
    TApplication::initialize();
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    const QIcon ours =
        QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const QIcon theirs = windows->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    // Two null icons would compare equal at each size below, so the icon must first be shown to
    // exist.
    EXPECT_FALSE(ours.isNull());
    for (const int size : {8, 12, 16, 32}) {
        SCOPED_TRACE(size);
        // The sizes that the icon really offers are compared as well as its pixels, because an
        // icon may answer a request with a smaller picture than was asked for.
        EXPECT_EQ(ours.actualSize(QSize(size, size)), theirs.actualSize(QSize(size, size)));
        EXPECT_EQ(ours.pixmap(size).toImage(), theirs.pixmap(size).toImage());
        EXPECT_EQ(ours.pixmap(size, QIcon::Disabled).toImage(),
                  theirs.pixmap(size, QIcon::Disabled).toImage());
    }
}

TEST_F(PlatformWidgetTest, ControlsHaveTheirDesignedPlacesAndTheFormItsOuterFrame) {
    // The form's designed place and size are those of its outer frame, title bar and borders
    // included, so frameGeometry() is compared and not the client size.
    EXPECT_EQ(form->frameGeometry(), QRect(277, 280, 651, 350));
    for (const ControlDesign &c : controls) {
        SCOPED_TRACE(c.name);
        const QWidget *widget = control<QWidget>(c.name);
        ASSERT_NE(widget, nullptr);
        // Places are relative to the parent: BitBtn1 is at 4, 4 inside Panel1, not inside the
        // form.
        EXPECT_EQ(widget->pos(), QPoint(c.left, c.top));
        if (c.kind != ControlKind::Label) {
            EXPECT_EQ(widget->size(), QSize(c.width, c.height));
        }
    }
    // The client area reaches as far as the farthest right and bottom edges of the controls:
    // Panel1 ends at 328 + 225 = 553 and Group1 at 300 + 465 = 765.
    EXPECT_EQ(form->clientArea()->minimumSize(), QSize(553, 765));
}

// Scroll bars appear where the window is smaller than the 553 by 765 that the controls need: 300
// by 200 lacks both, 1200 by 400 only the height. The panel's geometry is the same in each case,
// since scrolling moves the client area and not the controls in it.
TEST_F(PlatformWidgetTest, NothingMovesOrStretchesOnResizeAndASmallWindowScrolls) {
    auto *scroller = qobject_cast<QScrollArea *>(form->centralWidget());
    ASSERT_NE(scroller, nullptr);
    struct Case {
        int width, height;
        bool horizontal, vertical;
    };
    // clang-format off
    const Case cases[] = {
        // client size   horizontal  vertical scroll bar
        {  300, 200,     true,       true  },
        { 1200, 900,     false,      false },
        { 1200, 400,     false,      true  },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        form->resize(c.width, c.height);
        // Lets the resize and the scroll area's layout run before the bars are looked at.
        QTest::qWait(10);
        EXPECT_EQ(control<QWidget>("Panel1")->geometry(), QRect(328, 240, 225, 49));
        EXPECT_EQ(scroller->horizontalScrollBar()->isVisible(), c.horizontal);
        EXPECT_EQ(scroller->verticalScrollBar()->isVisible(), c.vertical);
    }
}

TEST_F(PlatformWidgetTest, TheFocusedControlOfASmallWindowScrollsIntoView) {
    auto *scroller = qobject_cast<QScrollArea *>(form->centralWidget());
    ASSERT_NE(scroller, nullptr);
    form->resize(300, 200);
    QTest::qWait(10);
    // The panel's button, right of and below the view, then the others.
    for (const char *name : {"BitBtn1", "Button1", "Edit1"}) {
        SCOPED_TRACE(name);
        QWidget *target = form->control<QWidget>(name);
        // Focus is set with the reason that the Tab key gives; the scrolling that follows from it
        // gets its turn in processEvents().
        target->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // mapTo goes through all the parents in between, which BitBtn1 needs: it lies in Panel1,
        // at 332, 244 in the client area and so outside a view of 300 by 200.
        const QRect inView(target->mapTo(scroller->viewport(), QPoint(0, 0)), target->size());
        EXPECT_TRUE(scroller->viewport()->rect().contains(inView));
    }
}

TEST_F(PlatformWidgetTest, LabelsSizeToTheirTextAndShowDoubleAmpersandsAsOne) {
    auto *label = control<TLabel>("Label1");
    const QFontMetrics metrics(label->font());
    // The same layout that the label is expected to use. TextShowMnemonic turns "&&" into one "&"
    // before measuring, which changes the width and may change where lines break.
    const int flags = Qt::TextWordWrap | Qt::AlignHCenter | Qt::TextShowMnemonic;
    // With word wrap the designed width of 193 is kept and the height follows the text. The 10000
    // in the rectangle below is only a height that can't limit the result.
    EXPECT_EQ(label->width(), 193);
    EXPECT_EQ(label->height(),
              metrics.boundingRect(QRect(0, 0, 193, 10000), flags, label->caption()).height());
    // The text takes more than one line, so the height check above is really about wrapping.
    EXPECT_GT(label->height(), metrics.height());

    struct Case {
        const char *caption;
        const char *shown;
    };
    // clang-format off
    const Case cases[] = {
        // caption         shown
        { "<b>bold</b>",   "<b>bold</b>" },
        { "a && b",        "a & b"       },
        { "&File",         "File"        },
        { "",              " "           },
    };
    // clang-format on
    label->setWordWrap(false);
    label->setCaption(QStringLiteral("<b>bold</b>"));
    EXPECT_EQ(label->width(), metrics.horizontalAdvance(QStringLiteral("<b>bold</b>")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        label->setCaption(QString::fromUtf8(c.caption));
        EXPECT_EQ(label->pos(), QPoint(40, 40));
        EXPECT_NEAR(label->width(), metrics.horizontalAdvance(QString::fromUtf8(c.shown)), 1);
        EXPECT_EQ(label->height(), metrics.height());
        // The empty row is left out, because the shown text there is only a measure for the width
        // and not a name to be read out.
        if (*c.caption) {
            EXPECT_EQ(accessibleName(label), QString::fromUtf8(c.shown));
        }
    }
}

TEST_F(PlatformWidgetTest, PanelCaptionIsCentredOnOneLineAndReadable) {
    auto *panel = control<TPanel>("Panel1");
    // The leading spaces belong to the caption and must also reach the accessible name untrimmed.
    panel->setCaption(QStringLiteral("    5.00"));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(panel);
    EXPECT_EQ(accessible->role(), QAccessible::Pane);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("    5.00"));

    // A raised bevel of one pixel around the panel's colour.
    const QImage face = panel->grab().toImage();
    // The panel is 225 by 49, so 224, 48 is its last pixel: light at the top left, dark at the
    // bottom right. The pixel at 2, 2 is already inside the bevel and clear of the short caption.
    EXPECT_EQ(face.pixel(0, 0), toQColor(TColor::BtnHighlight).rgb());
    EXPECT_EQ(face.pixel(224, 48), toQColor(TColor::BtnShadow).rgb());
    EXPECT_EQ(face.pixel(2, 2), toQColor(TColor::BtnFace).rgb());
    // A caption wider than the panel is cut at both sides: ink at both inner edges.
    panel->setCaption(QString(60, QLatin1Char('8')));
    const QImage wide = panel->grab().toImage();
    // Rows 0 and 48 are the bevel and differ from the face colour anyway, so the search runs over
    // rows 1 to 47 only.
    auto inkInColumn = [&](int x) {
        for (int y = 1; y < 48; ++y)
            if (wide.pixel(x, y) != toQColor(TColor::BtnFace).rgb())
                return true;
        return false;
    };
    // Two neighbouring columns are tried at each side, since a gap between two digits may fall on
    // one of them. Columns 0 and 224 are the bevel and prove nothing.
    EXPECT_TRUE(inkInColumn(1) || inkInColumn(2));
    EXPECT_TRUE(inkInColumn(222) || inkInColumn(223));
}

// Panel1 is not a stop itself; its tab position 3 is taken by BitBtn1 inside it. Group1 has no
// options yet and is passed over, so Tab goes from BitBtn1 back to Button1.
TEST_F(PlatformWidgetTest, FocusStartsOnTheFirstControlAndTabGoesRound) {
    const char *order[] = {"Button1", "Edit1", "Edit2", "BitBtn1", "Button1"};
    for (const char *name : order) {
        SCOPED_TRACE(name);
        EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The loop above pressed Tab once more after its last check, so the focus is now on Edit1 and
    // the first Shift+Tab leads to Button1.
    for (const char *name : {"Button1", "BitBtn1", "Edit2"}) {
        SCOPED_TRACE(name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(name));
    }
}

// Arrow keys move among controls with the same parent, in tab order and round the ends: Left on
// Button1 leads to Panel1, the last one, which Tab never stops at. BitBtn1 has no neighbours in
// Panel1 and keeps the focus. Each step starts where the one before ended.
TEST_F(PlatformWidgetTest, ArrowKeysOnAButtonMoveRoundTheParentsControlsPanelIncluded) {
    struct Step {
        Qt::Key key;
        const char *focus;
    };
    // clang-format off
    const Step steps[] = {
        // key           focus after it
        { Qt::Key_Right, "Edit1"   },
        { Qt::Key_Tab,   "Edit2"   },
        { Qt::Key_Tab,   "BitBtn1" },
        { Qt::Key_Down,  "BitBtn1" }, // the only control of Panel1
        { Qt::Key_Tab,   "Button1" },
        { Qt::Key_Left,  "Panel1"  },
        { Qt::Key_Up,    "Edit2"   },
        { Qt::Key_Left,  "Edit2"   }, // an edit box keeps its arrow keys
    };
    // clang-format on
    for (const Step &step : steps) {
        SCOPED_TRACE(step.focus);
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(step.focus));
    }
}

TEST_F(PlatformWidgetTest, EnterAndSpaceOnAButtonRunItsHandlerAndEnterInAnEditDoesNothing) {
    int clicks = 0;
    control<TButton>("Button1")->setOnClick([&] { ++clicks; });
    QTest::keyClick(control<QWidget>("Button1"), Qt::Key_Return);
    QTest::keyClick(control<QWidget>("Button1"), Qt::Key_Space);
    // Enter on the keypad is a key code of its own, apart from Return.
    QTest::keyClick(control<QWidget>("Button1"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks, 3);
    QTest::keyClick(control<QWidget>("Edit1"), Qt::Key_Return);
    QTest::keyClick(control<QWidget>("Edit1"), Qt::Key_Escape);
    // The count is unchanged: neither Return nor Escape in an edit box presses a button of the
    // form.
    EXPECT_EQ(clicks, 3);
}

TEST_F(PlatformWidgetTest, EditBoxesHaveNoLengthLimitAndSelectAllWhenTabbedInto) {
    auto *edit = control<TEdit>("Edit1");
    // Qt's line edit cuts text at 32767 characters by default, so a text of 2^20 shows that no
    // such limit is left.
    const QString million(1 << 20, QLatin1Char('7'));
    edit->setText(million);
    EXPECT_EQ(edit->text().size(), million.size());
    // The Tab is sent to Button1, the control before Edit1 in tab order; the text was set earlier,
    // so the selection comes from the focus alone.
    QTest::keyClick(control<QWidget>("Button1"), Qt::Key_Tab);
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText().size(), million.size());
}

// The group's layout formula, for a group 465 high with a line height of 13.
TEST_F(PlatformWidgetTest, OptionButtonsAreLaidOutByTheGroupFormula) {
    auto *group = control<TRadioGroup>("Group1");
    struct Case {
        int count;
        int height;
        int firstTop;
    };
    // clang-format off
    const Case cases[] = {
        // options  height  first top
        {    1,     447,     14 },
        {    2,     223,     14 },
        {    4,     111,     15 },
        {   10,      44,     17 },
        {  447,       1,     14 },
        {  448,       0,    237 },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        group->clearItems();
        for (int i = 0; i < c.count; ++i)
            group->addItem("x");
        // Clearing drops the selection, and adding options doesn't choose one.
        EXPECT_EQ(group->itemIndex(), -1);
        for (int i : {0, 1, c.count - 1})
            if (i < c.count) {
                // The buttons start 8 from the left and are 441 - 10 = 431 wide. The guard above
                // is for a single option, which has no button 1.
                EXPECT_EQ(group->buttonRect(i), QRect(8, c.firstTop + i * c.height, 431, c.height));
            }
    }
}

TEST_F(PlatformWidgetTest, OptionClicksAndArrowKeysSelectAndWrapRound) {
    auto *group = control<TRadioGroup>("Group1");
    for (const char *text : {"one", "two", "three"})
        group->addItem(text);
    QTest::qWait(1);
    // A group with options can be reached by Tab; the end of this test shows that clearing them
    // takes this away again.
    EXPECT_TRUE(group->focusPolicy() & Qt::TabFocus);
    QTest::mouseClick(group, Qt::LeftButton, {}, group->buttonRect(1).center());
    EXPECT_EQ(group->itemIndex(), 1);
    EXPECT_EQ(group->focusedButton(), 1);
    struct Step {
        Qt::Key key;
        int selected;
    };
    // clang-format off
    const Step steps[] = {
        // key           selected and focused after it
        { Qt::Key_Down,  2 },
        { Qt::Key_Right, 0 },
        { Qt::Key_Up,    2 },
        { Qt::Key_Left,  1 },
    };
    // clang-format on
    for (const Step &step : steps) {
        // Selection and focus move together and wrap at both ends: from 1, Down gives 2, Right
        // goes on to 0, Up returns to 2 and Left gives 1.
        QTest::keyClick(group, step.key);
        EXPECT_EQ(group->itemIndex(), step.selected);
        EXPECT_EQ(group->focusedButton(), step.selected);
    }
    // Tab now leaves the group and comes back to the selected button.
    QTest::keyClick(group, Qt::Key_Tab);
    EXPECT_FALSE(group->hasFocus());
    group->clearItems();
    EXPECT_EQ(group->itemIndex(), -1);
    EXPECT_FALSE(group->focusPolicy() & Qt::TabFocus);
}

// While the window has the focus, 1 to 9 select that option and focus it.
TEST_F(PlatformWidgetTest, DigitKeysSelectAndFocusThatOption) {
    auto *group = control<TRadioGroup>("Group1");
    for (const char *text : {"one", "two", "three"})
        group->addItem(text);
    struct Step {
        Qt::Key key;
        int selected;
        bool groupFocused;
    };
    // clang-format off
    const Step steps[] = {
        // key        selected  group has the focus
        { Qt::Key_2,  1,        true  },
        { Qt::Key_3,  2,        true  },
        { Qt::Key_4,  2,        false }, // no fourth option
        { Qt::Key_1,  0,        true  },
    };
    // clang-format on
    for (const Step &step : steps) {
        SCOPED_TRACE(step.selected);
        // The focus goes back to Button1 before each key, so a group that has the focus afterwards
        // got it from this key. For 4, with three options, both focus and selection stay as they
        // were.
        control<QWidget>("Button1")->setFocus();
        QTest::keyClick(control<QWidget>("Button1"), step.key);
        // Key 1 stands for index 0, so the key 3 selects index 2.
        EXPECT_EQ(group->itemIndex(), step.selected);
        EXPECT_EQ(group->hasFocus(), step.groupFocused);
        if (step.groupFocused) {
            EXPECT_EQ(group->focusedButton(), step.selected);
        }
    }
    // An edit box keeps its digits.
    control<QWidget>("Edit1")->setFocus();
    // Sent to the edit box, the 2 must become text. The selection is still at index 0 from the
    // last step, so a digit that also reached the group would show as index 1.
    QTest::keyClick(control<QWidget>("Edit1"), Qt::Key_2, Qt::NoModifier);
    EXPECT_EQ(control<TEdit>("Edit1")->text(), QStringLiteral("2"));
    EXPECT_EQ(group->itemIndex(), 0);
}

// A caption tells what it labels, a control what labels it.
TEST_F(PlatformWidgetTest, ALabelledControlAndItsCaptionAreRelated) {
    auto *panel = control<TPanel>("Panel1");
    auto *caption = control<TLabel>("Label1");
    setAccessibleLabel(panel, caption);
    QAccessibleInterface *labelled = QAccessible::queryAccessibleInterface(panel);
    QAccessibleInterface *label = QAccessible::queryAccessibleInterface(caption);
    // Asks the panel for the objects that are its label; the first member of each pair is the
    // other object's interface.
    const auto labelledBy = labelled->relations(QAccessible::Label);
    ASSERT_EQ(labelledBy.size(), 1);
    EXPECT_EQ(labelledBy[0].first, label);
    const auto labelFor = label->relations(QAccessible::Labelled);
    ASSERT_EQ(labelFor.size(), 1);
    EXPECT_EQ(labelFor[0].first, labelled);
    // The relation has a direction: the panel is labelled and must not be reported as labelling
    // something itself.
    EXPECT_TRUE(labelled->relations(QAccessible::Labelled).isEmpty());
}

// The error box belongs to the window that is active, centred on it.
TEST_F(PlatformWidgetTest, TheErrorBoxIsOwnedByTheActiveWindowAndCentredOnIt) {
    ModalBoxCatcher catcher;
    // No owner is passed. The box has to find the active window by itself, which is the form that
    // SetUp waited for.
    TApplication::showError(QStringLiteral("Ошибка"));
    ASSERT_EQ(catcher.boxes().size(), 1u);
    const CaughtBox &box = catcher.boxes()[0];
    EXPECT_EQ(box.owner, form.get());
    // Two pixels in all are allowed, as centring frames of odd and even sizes rounds on both axes.
    EXPECT_LE((box.frame.center() - form->frameGeometry().center()).manhattanLength(), 2);
}

TEST_F(PlatformWidgetTest, AccessKeysOfTheCaptionAndOfAnOption) {
    auto *group = control<TRadioGroup>("Group1");
    for (const char *text : {"one", "t&wo", "&&three"})
        group->addItem(text);
    QTest::qWait(1);
    // The key goes to the form and not to the group, as an access key must work wherever the focus
    // is in the window. It both selects and focuses "t&wo".
    QTest::keyClick(form.get(), Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(group->itemIndex(), 1);
    EXPECT_TRUE(group->hasFocus());
    control<QWidget>("Button1")->setFocus();
    // A Cyrillic letter has no named Qt::Key. Qt's codes for letters are the capital's Unicode
    // value, so the code is made from "В" while the event's text holds the small letter.
    QTest::sendKeyEvent(QTest::Click, form.get(), Qt::Key(QChar(u'В').unicode()),
                        QStringLiteral("в"), Qt::AltModifier);
    // The caption's key leads to the selected option, here index 1, and not to the first.
    EXPECT_EQ(group->focusedButton(), 1);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(group)->child(2)->text(QAccessible::Name),
              QStringLiteral("&three"));
}

// The options take their access keys before the caption, and the first to hold a
// key keeps it: a later option or the caption with the same key gets none. The
// caption's key moves the focus to the selected option, or else to the first,
// and selects nothing. Each key is pressed twice, since a key that two controls
// held would go to each of them in turn.
TEST_F(PlatformWidgetTest, AnAccessKeyBelongsToTheFirstOptionWithItAndThenToTheCaption) {
    auto *group = control<TRadioGroup>("Group1");
    struct Case {
        const char *options[3]; // Windows-1251
        char16_t key;
        int selected;
        int focused;
    };
    // clang-format off
    const Case cases[] = {
        // options                             Alt+  selected  focused
        { { "one",  "two",         "three" },  u'в', -1,       0 }, // the caption's
        { { "one",  "&\xE2\xE0",   "three" },  u'в',  1,       1 }, // "&ва" has it first
        { { "one",  "&&\xE2\xE0",  "three" },  u'в', -1,       0 }, // "&&ва" has no key
        { { "&one", "&other",      "three" },  u'o',  0,       0 },
    };
    // clang-format on
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Traced by row number, because the options are Windows-1251 bytes and not readable in a
        // UTF-8 log.
        SCOPED_TRACE(i);
        const Case &c = cases[i];
        // Clearing also drops the selection of the row before, on which the rows expecting -1
        // depend.
        group->clearItems();
        for (const char *text : c.options)
            group->addItem(text);
        QTest::qWait(1);
        // Takes the focus out of the group, so that the focused option below is the work of the
        // access key.
        control<QWidget>("Button1")->setFocus();
        const QChar key(c.key);
        for (int press = 0; press < 2; ++press)
            QTest::sendKeyEvent(QTest::Click, form.get(), Qt::Key(key.toUpper().unicode()),
                                QString(key), Qt::AltModifier);
        EXPECT_EQ(group->itemIndex(), c.selected);
        EXPECT_EQ(group->focusedButton(), c.focused);
    }
}

// A press that is released over another option selects nothing; the pressed one
// keeps the focus, and Space selects the focused option.
TEST_F(PlatformWidgetTest, APressReleasedOverAnotherOptionSelectsNothingAndSpaceSelects) {
    auto *group = control<TRadioGroup>("Group1");
    for (const char *text : {"one", "two", "three"})
        group->addItem(text);
    QTest::qWait(1);
    QTest::mousePress(group, Qt::LeftButton, {}, group->buttonRect(0).center());
    // The press alone already focuses option 0; selecting needs a release over the same option.
    QTest::mouseRelease(group, Qt::LeftButton, {}, group->buttonRect(1).center());
    EXPECT_EQ(group->itemIndex(), -1);
    EXPECT_EQ(group->focusedButton(), 0);
    QTest::keyClick(group, Qt::Key_Space);
    EXPECT_EQ(group->itemIndex(), 0);
    EXPECT_EQ(group->focusedButton(), 0);
}

TEST_F(PlatformWidgetTest, AMillionOptionsKeepSelectionFocusAndArrowKeys) {
    auto *group = control<TRadioGroup>("Group1");
    for (int i = 0; i < 1000000; ++i)
        group->addItem(i % 2 ? "odd" : "even");
    // The height per button is 447 / 1000000 = 0, so no point of the group, this one included,
    // lies on a button.
    QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(100, 200));
    EXPECT_EQ(group->itemIndex(), -1); // 0-pixel buttons take no click
    group->setItemIndex(999999);
    control<QWidget>("Button1")->setFocus();
    // Coming back by Tab lands on the selected option and not on the first.
    group->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(group->focusedButton(), 999999);
    QTest::keyClick(group, Qt::Key_Down);
    // Wraps from the last option to the first; the Up below goes back the same way.
    EXPECT_EQ(group->itemIndex(), 0);
    QTest::keyClick(group, Qt::Key_Up);
    EXPECT_EQ(group->itemIndex(), 999999);

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(group);
    EXPECT_EQ(accessible->childCount(), 1000000);
    QAccessibleInterface *last = accessible->child(999999);
    EXPECT_EQ(last->text(QAccessible::Name), QStringLiteral("odd"));
    EXPECT_TRUE(last->state().checked);
    EXPECT_TRUE(last->state().focused);
    // The same interface object must come back for the same option, as indexOfChild and focusChild
    // are compared with it by pointer.
    EXPECT_EQ(accessible->indexOfChild(last), 999999);
    EXPECT_EQ(accessible->focusChild(), last);
}

TEST_F(PlatformWidgetTest, OptionButtonsReadAsRadioButtonsWithTheirStates) {
    auto *group = control<TRadioGroup>("Group1");
    group->addItem("<b>bold</b>");
    group->addItem("a && b");
    group->setItemIndex(1);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(group);
    EXPECT_EQ(accessible->role(), QAccessible::Grouping);
    // The "&" that marks the access key in "&Вопрос" is not part of the name that is read out.
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Вопрос"));
    ASSERT_EQ(accessible->childCount(), 2);
    struct Case {
        int index;
        const char *name;
        bool checked;
    };
    // clang-format off
    const Case cases[] = {
        // option  name           checked
        { 0,       "<b>bold</b>", false },
        { 1,       "a & b",       true  },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface *button = accessible->child(c.index);
        EXPECT_EQ(button->role(), QAccessible::RadioButton);
        EXPECT_EQ(button->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(button->state().checked, c.checked);
        EXPECT_EQ(button->parent(), accessible);
        // Both the button's rectangle and childAt use screen coordinates, so the centre of a
        // button must lead back to that very button.
        EXPECT_EQ(accessible->childAt(button->rect().center().x(), button->rect().center().y()),
                  button);
    }
    QAccessibleActionInterface *actions = accessible->child(0)->actionInterface();
    ASSERT_NE(actions, nullptr);
    // Pressing through the accessibility interface acts like a click: option 0 takes the selection
    // from option 1 and the focus as well.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(group->itemIndex(), 0);
    EXPECT_EQ(group->focusedButton(), 0);
}

} // namespace
