/*
 * Reads Aiken text line by line, reports what is wrong in it and hands each answered question to
 * take_ in Windows-1251. feed() and finish() pass lines to read(), which sorts them:
 * startQuestion() opens a question, addOption() adds to it and answer() closes it. The question
 * gathers in question_, and open_ tells whether it still waits for its answer. Columns are counted
 * from pointers into bytes_, the line in hand, so the views passed between the methods must point
 * into that line. finish() comes last, to report a question left unanswered.
 */
#include "convert/AikenReader.h"

#include "Messages.h"
#include "Report.h"
#include "convert/Aiken.h"
#include "core/QuizFlow.h"
#include "text/LineRules.h"
#include "text/Utf8.h"

#include <QString>

namespace {

constexpr std::string_view kAnswer = "ANSWER:";
constexpr std::size_t kLetters = kAikenLetters;
// The character of the 62nd option: 'A' + 62 - 1 is '~', the last printable one in ASCII.
constexpr char kLastAnswerCharacter = 'A' + kAikenNameableOptions - 1;

bool isLatinCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool isLabelEnd(char c) { return c == ')' || c == '.'; }

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Zero-width spaces and joiners, direction marks, the word joiner and a byte
// order mark: they show nothing, and Windows-1251 has no byte for them.
bool isInvisible(char32_t c) { return (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF; }

// The spaces wider or narrower than a blank: en and em spaces and the like.
bool isWideSpace(char32_t c) {
    return (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Whether a Windows-1251 text shows nothing but blanks: blanks, tabs and
// no-break spaces.
bool looksBlank(std::string_view cp1251) {
    // 0xA0 is the no-break space in Windows-1251. An empty text counts as blank too, since nothing
    // is found in it.
    return cp1251.find_first_not_of(" \t\xA0") == std::string_view::npos;
}

// A Cyrillic capital letter at the start (U+0401, U+0410 to U+042F): its
// length in bytes, else 0.
std::size_t cyrillicCapitalAt(std::string_view text) {
    // In UTF-8 all these letters start with the byte D0: U+0401 is D0 81, and U+0410 to U+042F are
    // D0 90 to D0 AF.
    if (text.size() < 2 || text[0] != '\xD0')
        return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    return second == 0x81 || (second >= 0x90 && second <= 0xAF) ? 2 : 0;
}

// Whether the text starts with "ANSWER:" in another case: "Answer: B".
bool isMiscasedAnswer(std::string_view text) {
    if (text.size() < kAnswer.size())
        return false;
    for (std::size_t i = 0; i < kAnswer.size(); ++i) {
        // Only a to z are raised, so the colon must stand right after the word as it is.
        const char c =
            text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
        if (c != kAnswer[i])
            return false;
    }
    return true;
}

// The length up to and with the colon where the text starts with the answer's
// word in Cyrillic letters, or some of them: "ОТВЕТ:", "Ответ :", "ANSWЕR:"
// with a Cyrillic Е. 0 where it does not.
std::size_t cyrillicAnswerWordLength(std::string_view text) {
    // The colon must be among the first 24 bytes: "ОТВЕТ" takes 10 of them, which leaves room for
    // blanks, and a long question is not searched to its end.
    const std::size_t colon = text.substr(0, 24).find(':');
    if (colon == std::string_view::npos || isAscii(text.substr(0, colon)))
        return 0;
    QString word = qs(text.substr(0, colon)).trimmed().toUpper();
    if (word == QString::fromUtf8("ОТВЕТ"))
        return colon + 1;
    // The Cyrillic letters that look like the Latin ones of "ANSWER".
    word.replace(QChar(0x0410), QChar('A')).replace(QChar(0x0415), QChar('E'));
    word.replace(QChar(0x0405), QChar('S'));
    // isAscii() has made sure that at least one character was not ASCII, so a match here means
    // that look-alike letters were replaced.
    return word == QLatin1String("ANSWER") ? colon + 1 : 0;
}

// The letter that names option index (from 0) in an answer line.
char answerCharacter(std::size_t index) {
    // Index 0 gives 'A', 26 gives '[' and 61 gives '~', which also stands for any index after it.
    return index <= static_cast<std::size_t>(kLastAnswerCharacter - 'A')
               ? static_cast<char>('A' + index)
               : kLastAnswerCharacter;
}

} // namespace

AikenReader::AikenReader(Report &report, bool replacing, Take take)
    : report_(report), take_(std::move(take)), conversion_(report, replacing) {}

void AikenReader::feed(std::string_view bytes) {
    if (stopped_)
        return;
    lines_.feed(bytes, [this](std::uint64_t line, std::string_view text) { read(line, text); });
}

void AikenReader::finish() {
    // What lines_ still holds is read first, as the last line may be the answer that closes the
    // open question. That line can also set stopped_, so the flag is tested after it.
    lines_.finish([this](std::uint64_t line, std::string_view text) { read(line, text); });
    if (stopped_)
        return;
    closeUnanswered();
    // Said only when no error was reported: otherwise an error already tells why no question was
    // taken.
    if (taken_ == 0 && !report_.hasErrors())
        report_.error(1, Messages::tr("the file holds no question").toStdString());
}

// Counts characters, not bytes: a UTF-8 continuation byte (10xxxxxx) adds nothing. In "Яb" the
// bytes D0 AF stand before the b, only D0 counts, and b is in column 2. The pointer must lie in
// bytes_ or at its end.
std::uint64_t AikenReader::columnOf(const char *at) const {
    std::uint64_t column = 1;
    for (const char *c = bytes_.data(); c < at; ++c)
        if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80)
            ++column;
    return column;
}

void AikenReader::read(std::uint64_t line, std::string_view bytes) {
    if (stopped_)
        return;
    // The mark is taken off before bytes_ is set, so that the first visible character is in column
    // 1.
    if (line == 1 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    if (line == 1 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
        report_.error(1, Messages::tr("the file is UTF-16 text, as its byte order mark says: "
                                      "Aiken files are UTF-8, save it as UTF-8")
                             .toStdString());
        // Read as UTF-8, the rest would give errors line after line, so nothing more is read or
        // reported.
        stopped_ = true;
        return;
    }
    line_ = line;
    bytes_ = bytes;
    // Both flags hold for this line alone. encode() reads them, so they are set before the line is
    // sorted.
    notUtf8_ = false;
    hasNul_ = false;
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) {
        hasNul_ = true;
        // Only the line's first NUL is reported. hasNul_ then makes encode() return false for each
        // piece of the line.
        report_.add(Report::Severity::Error, line, columnOf(bytes.data() + nul),
                    Messages::tr("a NUL byte, which the quiz shows as a box").toStdString());
    }
    const std::string_view kept = trimmed(bytes, kAikenBlanks);
    // Kept for passOverBlankLine(), which is given no view of the line.
    start_ = kept.data();
    // The size is in bytes: "Я" has 2 and goes on, "?" has 1 and is passed over. An empty line
    // gives no message and leaves an open question open.
    if (kept.size() < 2) {
        if (kept.size() == 1 && kept[0] > ' ' && kept[0] < 0x7F)
            report_.add(Report::Severity::Warning, line, columnOf(kept.data()),
                        Messages::tr("a line of one character, \"%1\", which the Aiken format "
                                     "passes over: it needs 2 at least")
                            .arg(QChar(kept[0]))
                            .toStdString());
        else if (kept.size() == 1 && static_cast<unsigned char>(kept[0]) >= 0x80)
            report_.add(Report::Severity::Error, line, columnOf(kept.data()),
                        Messages::tr("this line is not UTF-8 text").toStdString());
        return;
    }
    if (!isAscii(kept)) {
        const std::size_t invalid = firstInvalidUtf8(kept);
        if (invalid != std::string_view::npos) {
            // The line is still sorted by its label below: an option that is not UTF-8 must keep
            // its place, or the options after it would be counted one too low.
            notUtf8_ = true;
            report_.add(Report::Severity::Error, line, columnOf(kept.data() + invalid),
                        Messages::tr("this line is not UTF-8 text").toStdString());
        }
    }
    // Invisible and wide spaces before a label or "ANSWER:" do not hide it.
    std::size_t start = 0;
    // Counted along in the loop, since columnOf() goes over the line from its start at each call.
    std::uint64_t column = columnOf(kept.data());
    for (std::string dropped; start < kept.size(); ++column) {
        char32_t c;
        const std::size_t length = utf8CharacterAt(kept, start, c);
        // A length of 0 must end the loop, as start would not move on from that byte.
        if (length == 0 || !(kAikenBlanks32.find(c) != std::u32string_view::npos ||
                             isInvisible(c) || isWideSpace(c)))
            break;
        // Called for its warning alone: the blank it may add to dropped is thrown away.
        if (c >= 0x80)
            isInvisibleOrWide(c, column, dropped);
        start += length;
    }
    const std::string_view text = kept.substr(start);
    // The exact Latin forms are tried first and even with no question open, so that addOption()
    // and answer() can report a stray one. The misspelt forms further down need an open question:
    // without one, "Answer: B" is plain text and starts a question.
    if (text.size() >= 2 && isLatinCapital(text[0]) && isLabelEnd(text[1])) {
        addOption(text, text[0], 2);
    } else if (text.substr(0, kAnswer.size()) == kAnswer) {
        answer(text, kAnswer.size());
    } else if (open_ && isMiscasedAnswer(text)) {
        report_.add(
            Report::Severity::Error, line, columnOf(text.data()),
            Messages::tr("the answer line must start with \"ANSWER:\", in capitals").toStdString());
        // The line still counts as the answer, so that the question is not reported a second time
        // for having no ANSWER line.
        answer(text, kAnswer.size());
    } else if (const std::size_t letter = open_ ? cyrillicCapitalAt(text) : 0;
               letter > 0 && text.size() > letter && isLabelEnd(text[letter])) {
        latinLettersError(text, Messages::tr("this option is labelled with the Cyrillic letter "
                                             "\"%1\": Aiken's letters are Latin (A, B, C ...), "
                                             "and Moodle reads this line as a new question")
                                    .arg(qs(text.substr(0, letter)))
                                    .toStdString());
        // Label 0 makes addOption() skip its test of the letter's order. The option's text starts
        // at byte 3, after the letter's 2 bytes and the sign.
        addOption(text, 0, letter + 1);
    } else if (const std::size_t word = open_ ? cyrillicAnswerWordLength(text) : 0; word > 0) {
        latinLettersError(text, Messages::tr("\"%1\" is written in Cyrillic letters: Aiken's "
                                             "letters are Latin, and its answer line starts "
                                             "with \"ANSWER:\"")
                                    .arg(qs(text.substr(0, word)))
                                    .toStdString());
        // The question is dropped without a call of take_. Closing it here keeps closeUnanswered()
        // from adding that it has no ANSWER line.
        open_ = false;
    } else {
        startQuestion(text);
    }
}

// One flag serves labels, the answer's word and the answer's letter, so a file typed in Cyrillic
// letters does not repeat the error on line after line. Later cases are handled alike, but in
// silence.
void AikenReader::latinLettersError(std::string_view at, const std::string &text) {
    if (!latinReported_)
        report_.add(Report::Severity::Error, line_, columnOf(at.data()), text);
    latinReported_ = true;
}

void AikenReader::startQuestion(std::string_view text) {
    std::string converted;
    // A line that encode() could not write whole is not taken for a blank one, even when what is
    // left of it looks blank: it still starts a question.
    if (encode(text, converted) && looksBlank(converted)) {
        passOverBlankLine();
        return;
    }
    // This comes after the test for a blank line, which leaves the question before it open, so
    // that the options and the answer that follow are still checked.
    closeUnanswered();
    question_ = Question{};
    question_.text = std::move(converted);
    // Errors found only at the answer, or at the next question, point back to this line.
    questionLine_ = line_;
    open_ = true;
}

// Blanks that Moodle does not trim make a line of their own: a new question.
void AikenReader::passOverBlankLine() {
    const std::uint64_t column = columnOf(start_);
    if (open_)
        report_.add(Report::Severity::Error, line_, column,
                    Messages::tr("this line shows nothing but holds a no-break, wide or "
                                 "invisible space: Moodle reads it as a new question and drops "
                                 "the question before it")
                        .toStdString());
    else
        report_.add(Report::Severity::Warning, line_, column,
                    Messages::tr("this line shows nothing but holds a no-break, wide or "
                                 "invisible space: Moodle reads it as a question with no "
                                 "options, and import passes over it")
                        .toStdString());
}

// label is the Latin letter, or 0 for a Cyrillic one dealt with already; from is the place just
// after the label's sign.
void AikenReader::addOption(std::string_view text, char label, std::size_t from) {
    const std::uint64_t column = columnOf(text.data());
    if (!open_) {
        report_.add(Report::Severity::Error, line_, column,
                    Messages::tr("an option with no question before it").toStdString());
        return;
    }
    // The number of options so far is this one's index: after A and B it is 2, and C comes next.
    const std::size_t index = question_.options.size();
    // After Z, Moodle counts the options whatever their letters.
    if (label != 0 && index < kLetters && label != static_cast<char>('A' + index))
        report_.add(Report::Severity::Error, line_, column,
                    Messages::tr("this option is labelled %1 where %2 comes next: the answer's "
                                 "letter counts the options in order")
                        .arg(QChar(label))
                        .arg(QChar('A' + static_cast<int>(index)))
                        .toStdString());
    // The format allows one blank after the label; the rest of the option's
    // text is trimmed, as its ends are.
    const std::string_view body = text.substr(std::min(text.size(), from));
    const std::size_t at = firstNotOf(body, kAikenBlanks);
    std::string option;
    // A text that was not written whole may lack characters, so tests of what is left could
    // mislead.
    if (encode(body.substr(at), option)) {
        const std::uint64_t textColumn = columnOf(body.data() + at);
        if (option.empty())
            report_.add(Report::Severity::Error, line_, column,
                        Messages::tr("this option is empty").toStdString());
        else if (looksBlank(option))
            report_.add(Report::Severity::Warning, line_, textColumn,
                        Messages::tr("this option shows nothing: it holds only blanks that Moodle "
                                     "does not trim, such as no-break spaces")
                            .toStdString());
        else if (QuizFlow::isEndLine(option))
            report_.add(Report::Severity::Error, line_, textColumn,
                        Messages::tr("an option %1 would end the question's options in the "
                                     "question file")
                            .arg(QString::fromStdString(quotedText(option)))
                            .toStdString());
        // The quiz shows it as an option, and check says so of the file written.
        else if (const EndLineLookAlike look = looksLikeEndLine(option);
                 look != EndLineLookAlike::No)
            report_.add(Report::Severity::Warning, line_, textColumn,
                        endLineLookAlikeText(look, option));
    }
    // Added even after an error: labels and answers count the options by their places, and leaving
    // one out would raise false errors about the rest.
    question_.options.push_back(std::move(option));
}

void AikenReader::answer(std::string_view text, std::size_t from) {
    if (!open_) {
        report_.add(Report::Severity::Error, line_, columnOf(text.data()),
                    Messages::tr("an answer line with no question before it").toStdString());
        return;
    }
    // Closed before the tests below, which may return early: the question has had its answer line,
    // even if a wrong one, and must not be reported as unanswered too.
    open_ = false;
    const std::size_t count = question_.options.size();
    if (count < 2) {
        report_.error(questionLine_,
                      (count == 1
                           ? Messages::tr("this question has 1 option: it needs 2 at least")
                           : Messages::tr("this question has no option: it needs 2 at least"))
                          .toStdString());
        return;
    }
    const std::size_t at = firstNotOf(text, kAikenBlanks, from);
    const std::uint64_t column = columnOf(text.data() + at);
    const QString last(QChar(answerCharacter(count - 1)));
    // Tested before the Latin letters, since a Cyrillic "А" or "В" looks like the right letter and
    // needs a message of its own.
    if (cyrillicCapitalAt(text.substr(at)) > 0) {
        latinLettersError(text.substr(at), Messages::tr("the answer's letter \"%1\" is Cyrillic: "
                                                        "Aiken's letters are Latin (A, B, C ...)")
                                               .arg(qs(text.substr(at, 2)))
                                               .toStdString());
        return;
    }
    // The '\0' stands for a line with nothing after the colon. It is no letter, so the next test
    // reports it.
    const char letter = at < text.size() ? text[at] : '\0';
    // With 28 options '\' is accepted, being 'A' + 27. With 26 or fewer nothing after Z is.
    const bool afterZ = count > kLetters && letter > 'Z' && letter <= kLastAnswerCharacter;
    if (!isLatinCapital(letter) && !afterZ) {
        report_.add(Report::Severity::Error, line_, column,
                    (count > kLetters
                         ? Messages::tr("the answer must be a letter from A to Z, or for the "
                                        "options after the 26th the character that follows Z "
                                        "in ASCII: [ for option 27, \\ for 28 and so on to %1")
                         : Messages::tr("the answer must be a letter from A to %1"))
                        .arg(last)
                        .toStdString());
        return;
    }
    const auto right = static_cast<std::size_t>(letter - 'A');
    // right counts from 0 here: with the 3 options A to C, "D" gives 3 and is refused.
    if (right >= count) {
        report_.add(Report::Severity::Error, line_, column,
                    Messages::tr("the answer %1 names no option: the question has options A "
                                 "to %2")
                        .arg(QChar(letter))
                        .arg(last)
                        .toStdString());
        return;
    }
    // Stored counting from 1, as writeAikenQuestion() expects: "B" has index 1 and is stored as 2.
    question_.right = static_cast<int>(right + 1);
    ++taken_;
    // The question is handed over even when one of its lines had an error, which only the report
    // tells.
    take_(question_);
    question_ = Question{};
}

// Called when a new question starts and at the end of the file; it reports only a question that
// still waits for its answer.
void AikenReader::closeUnanswered() {
    if (open_)
        report_.error(questionLine_,
                      Messages::tr("this question has no ANSWER line").toStdString());
    open_ = false;
}

// The character's printable name is built only for the warning: most
// characters are neither, and the name costs more than the rest of a character.
bool AikenReader::isInvisibleOrWide(char32_t c, std::uint64_t column, std::string &out) {
    const auto name = [c] { return QString::fromStdString(Cp1251Conversion::named(c)); };
    if (isInvisible(c)) {
        report_.add(Report::Severity::Warning, line_, column,
                    Messages::tr("an invisible character %1, which has no Windows-1251 form: "
                                 "left out")
                        .arg(name())
                        .toStdString());
        // True with nothing added to out: the character is dealt with, and encode() does not pass
        // it on to conversion_.
        return true;
    }
    if (isWideSpace(c)) {
        report_.add(Report::Severity::Warning, line_, column,
                    Messages::tr("a wide space %1, which has no Windows-1251 form: written as a "
                                 "blank")
                        .arg(name())
                        .toStdString());
        out += ' ';
        return true;
    }
    return false;
}

// Writes a piece of the current line to out in Windows-1251, trimmed, and tells whether all of it
// could be written. On false, out holds what could be written, or nothing when the line is not
// UTF-8.
bool AikenReader::encode(std::string_view piece, std::string &out) {
    out.clear();
    if (notUtf8_)
        return false;
    out.reserve(piece.size());
    bool whole = !hasNul_;
    std::uint64_t column = columnOf(piece.data());
    for (std::size_t at = 0; at < piece.size();) {
        // Most text is a run of plain ASCII, or of the Cyrillic letters А to я,
        // which Windows-1251 holds in order from 0xC0.
        std::size_t plain = at;
        // This relies on char being signed: bytes from 0x80 are then negative and end the run, as
        // NUL and Ctrl-Z do, which are handled further down.
        while (plain < piece.size() && piece[plain] > 0 && piece[plain] != 0x1A)
            ++plain;
        if (plain > at) {
            out.append(piece.data() + at, plain - at);
            column += plain - at;
            at = plain;
            continue;
        }
        if (at + 1 < piece.size()) {
            const auto lead = static_cast<unsigned char>(piece[at]);
            const auto next = static_cast<unsigned char>(piece[at + 1]);
            // U+0410 to U+043F are D0 90 to D0 BF; U+0440 to U+044F are D1 80 to D1 8F.
            if ((lead == 0xD0 && next >= 0x90 && next <= 0xBF) ||
                (lead == 0xD1 && next >= 0x80 && next <= 0x8F)) {
                // D0 90 gives 0x90 + 0x30 = 0xC0, the letter А, and D1 80 gives 0x80 + 0x70 =
                // 0xF0, the letter р.
                out += static_cast<char>(lead == 0xD0 ? next + 0x30 : next + 0x70);
                ++column;
                at += 2;
                continue;
            }
        }
        char32_t c;
        const std::size_t length = utf8CharacterAt(piece, at, c);
        // A length of 0 still moves on by one byte, or the loop would not end.
        at += length == 0 ? 1 : length;
        // A byte that is no UTF-8 and a character that cannot be written both
        // spoil the line, each for its own reason.
        if (length == 0) { // NOLINT(bugprone-branch-clone)
            whole = false;
        } else if (c == 0x1A) {
            report_.add(
                Report::Severity::Error, line_, column,
                Messages::tr("a Ctrl-Z character, which ends the line for the quiz").toStdString());
            whole = false;
        } else if (c == 0) {
            // Copied without a message: read() has reported it, and whole is false from the start
            // for such a line.
            out += '\0';
        } else if (!isInvisibleOrWide(c, column, out) &&
                   !conversion_.append(c, line_, column, out)) {
            whole = false;
        }
        // The column follows the characters read, whatever was written for them, so that messages
        // point into the file's own line.
        ++column;
    }
    // Trimmed only after the conversion, as it can bring new blanks to the ends: a wide space
    // becomes a blank, and an invisible character beside a blank is left out.
    const std::string_view kept = trimmed(std::string_view(out), kAikenBlanks);
    const std::size_t first = static_cast<std::size_t>(kept.data() - out.data());
    // The end is cut first: cutting the start would shift the text, and first + kept.size() would
    // no longer be its end.
    out.erase(first + kept.size());
    out.erase(0, first);
    return whole;
}
