#include "check/WindowTextCut.h"
#include "check/WindowFont.h"
#include "platform/core/CodePage.h"
#include "platform/widgets/TRadioGroup.h"
#include "window/Unit1.h"

#include <QFontInfo>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

// What quiz-file says the window cuts, against what the window draws: the
// question group as it stands in the shown window, with a text and with its
// starts.
namespace {

using Place = WindowTextCut::Place;

class WindowTextCutTest : public testing::Test {
  protected:
    void SetUp() override {
        form = std::make_unique<TForm1>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QString reason;
        font = WindowFont::load(reason);
        ASSERT_NE(font, nullptr) << reason.toStdString();
    }

    // The group as the window draws it, showing the text in the place.
    QImage drawn(Place place, const std::string &cp1251) {
        form->setGroupCaption(place == Place::Caption ? cp1251 : std::string("Q"));
        form->clearOptions();
        form->addOption(place == Place::Option ? cp1251 : std::string("a"));
        form->addOption("b");
        TRadioGroup *group = form->RadioGroup1;
        return group->parentWidget()->grab(group->geometry()).toImage();
    }

    std::unique_ptr<TForm1> form;
    const WindowFont *font = nullptr; // quiz-file's measure of it
};

TEST_F(WindowTextCutTest, MeasuresInTheWindowsFont) {
    const QFontInfo window(form->RadioGroup1->font());
    EXPECT_EQ(font->family(), window.family());
    EXPECT_EQ(WindowFont::kPixels, window.pixelSize());
}

// Our widths of texts against the window's own: each Windows-1251 character
// alone, as the last of a text and between others, and random texts of them,
// mostly letters, with now and then a control character, "&" or a soft hyphen.
TEST_F(WindowTextCutTest, MeasuresTextsAsTheWindowDoes) {
    const QFontMetricsF window(form->RadioGroup1->font());
    std::vector<std::string> texts;
    for (int byte = 1; byte < 0x100; ++byte) {
        texts.emplace_back(1, static_cast<char>(byte));
        texts.push_back(std::string("Wf") + static_cast<char>(byte));
        texts.push_back(std::string("AV") + static_cast<char>(byte) + "To");
    }
    std::mt19937 random(15);
    for (int i = 0; i < 20000; ++i) {
        std::string text(1 + random() % 60, ' ');
        for (char &byte : text) {
            const unsigned kind = random() % 10;
            byte = static_cast<char>(kind < 6   ? 0x20 + random() % 95
                                     : kind < 9 ? 0xC0 + random() % 64
                                                : 1 + random() % 255);
        }
        texts.push_back(text);
    }
    for (const std::string &cp1251 : texts) {
        const QString text = decodeCp1251(cp1251);
        SCOPED_TRACE(text.toStdString());
        ASSERT_EQ(font->drawnWidth(text),
                  window.size(Qt::TextSingleLine | Qt::TextShowMnemonic, text).width());
        // Control characters move the pen to tab stops or nowhere; a text
        // moves it as far as its characters' advances.
        if (std::all_of(cp1251.begin(), cp1251.end(),
                        [](char byte) { return static_cast<unsigned char>(byte) >= 0x20; })) {
            ASSERT_EQ(font->advance(text), window.horizontalAdvance(text));
        }
    }
}

// A text cut after its first k characters shows the same with all of them
// as with k + 1: the rest lies beyond the edge. With k alone it shows less,
// unless the k end exactly at the edge (as glyphs placed at whole pixels
// can): then the text shows the same with k, and less with k - 1.
TEST_F(WindowTextCutTest, TheTextShownWholeEndsWhereTheWindowCutsIt) {
    // Windows-1251 "Какойответверный?" and "Wide", repeated, without blanks.
    const std::string russian = "\xCA\xE0\xEA\xEE\xE9\xEE\xF2\xE2\xE5\xF2\xE2\xE5\xF0\xED\xFB\xE9?";
    struct Case {
        const char *name;
        Place place;
        std::string text;
    };
    std::string longRussian;
    std::string longLatin;
    for (int i = 0; i < 12; ++i) {
        longRussian += russian;
        longLatin += "WideWordsMm";
    }
    const Case cases[] = {
        {"Russian question", Place::Caption, longRussian},
        {"Latin question", Place::Caption, longLatin},
        {"Russian option", Place::Option, longRussian},
        {"Latin option", Place::Option, longLatin},
    };
    // Each text also after narrow letters, which move its characters' edges
    // by a pixel or two, so that the cut is found to the pixel.
    for (const Case &base : cases)
        for (std::size_t shift = 0; shift < 8; ++shift) {
            Case c = base;
            c.text = std::string(shift, 'l') + c.text;
            SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(shift) + " l");
            WindowTextCut cut;
            const auto shown = cut.shownCharacters(c.text, c.place);
            ASSERT_TRUE(shown.has_value());
            ASSERT_LT(*shown, c.text.size());
            const QImage whole = drawn(c.place, c.text);
            EXPECT_EQ(drawn(c.place, c.text.substr(0, *shown + 1)), whole);
            const std::string start = c.text.substr(0, *shown);
            if (font->drawnWidth(decodeCp1251(start)) == WindowTextCut::roomAt(c.place))
                EXPECT_NE(drawn(c.place, start.substr(0, *shown - 1)), whole);
            else
                EXPECT_NE(drawn(c.place, start), whole);
            EXPECT_FALSE(cut.shownCharacters(c.text.substr(0, *shown), c.place).has_value());
        }
}

// The quick bound never passes a text that the window cuts: every character
// repeated to lengths about the room, every character at the end of texts
// that come to the room in steps of fractions of a pixel (where the last
// character's ink or a soft hyphen drawn at the end may pass the edge), and
// mixtures of them, in either place.
TEST(WindowTextCutBoundTest, PassesNoTextThatIsCut) {
    WindowTextCut cut;
    std::mt19937 random(15);
    std::vector<std::string> texts;
    for (int byte = 1; byte < 0x100; ++byte) {
        for (std::size_t length = 20; length <= 140; length += 3)
            texts.emplace_back(length, static_cast<char>(byte));
        for (std::size_t wide = 56; wide <= 64; ++wide)
            for (std::size_t narrow = 0; narrow <= 4; ++narrow)
                texts.push_back(std::string(wide, 'e') + std::string(narrow, 'l') +
                                static_cast<char>(byte));
    }
    for (int i = 0; i < 3000; ++i) {
        std::string text(20 + random() % 120, ' ');
        // Mostly ASCII, as most files are, with now and then any other byte.
        for (char &byte : text)
            byte = static_cast<char>(random() % 8 == 0 ? 1 + random() % 255 : 0x20 + random() % 95);
        texts.push_back(text);
    }
    for (const std::string &text : texts) {
        const bool ascii = std::all_of(text.begin(), text.end(), [](char byte) {
            return static_cast<unsigned char>(byte) < 0x80;
        });
        for (Place place : {Place::Caption, Place::Option}) {
            SCOPED_TRACE(text);
            if (!cut.mayCut(text, place, ascii, WindowTextCut::isCommonText(text))) {
                EXPECT_FALSE(cut.shownCharacters(text, place).has_value());
            }
        }
    }
}

// ... also for a short text at the end of a page of memory, which the bound
// reads from before its start, and at a page's start, which it reads past.
TEST(WindowTextCutBoundTest, PassesNoShortTextThatIsCutAtAPagesEdge) {
    WindowTextCut cut;
    constexpr std::size_t kPage = 4096;
    std::vector<char> memory(3 * kPage, '\x01');
    char *const page =
        memory.data() + (kPage - reinterpret_cast<std::uintptr_t>(memory.data()) % kPage);
    for (int byte = 0x20; byte < 0x100; ++byte)
        for (std::size_t size = 1; size < 32; ++size)
            for (char *at : {page + kPage - size, page + kPage}) {
                std::fill(at, at + size, static_cast<char>(byte));
                const std::string_view text(at, size);
                SCOPED_TRACE(std::to_string(byte) + " x " + std::to_string(size));
                for (Place place : {Place::Caption, Place::Option})
                    if (!cut.mayCut(text, place, byte < 0x80, WindowTextCut::isCommonText(text))) {
                        EXPECT_FALSE(cut.shownCharacters(text, place).has_value());
                    }
                std::fill(at, at + size, '\x01');
            }
}

// The bound's test of the bytes of a line sees a byte from 0x80 to 0xBF
// wherever it stands, on either side of a load of sixteen bytes.
TEST(WindowTextCutBoundTest, CommonTextTestSeesEveryUnusualByte) {
    for (std::size_t size = 0; size <= 70; ++size) {
        std::string plain(size, '\xD9'); // Щ
        for (std::size_t at = 0; at < size; at += 3)
            plain[at] = static_cast<char>(at % 2 == 0 ? '\x7F' : '\xC0');
        EXPECT_TRUE(WindowTextCut::isCommonText(plain)) << size;
        for (std::size_t at = 0; at < size; ++at)
            for (char unusual : {'\x80', '\xBF'}) {
                std::string text = plain;
                text[at] = unusual;
                EXPECT_FALSE(WindowTextCut::isCommonText(text)) << "byte " << at << " of " << size;
            }
    }
}

// The quick bound leaves ordinary lines alone: a question and an option of
// figure 3's file, well inside their room. Measured one by one, as a bound
// that took too much room for the last character once had them, they made
// checking a large file many times slower.
TEST(WindowTextCutBoundTest, PassesOrdinaryLinesUnmeasured) {
    WindowTextCut cut;
    EXPECT_FALSE(cut.mayCut("Question 5651271: which of these answers is the right one?",
                            Place::Caption, true, true));
    EXPECT_FALSE(cut.mayCut("The second answer to question 5651271", Place::Option, true, true));
}

} // namespace
