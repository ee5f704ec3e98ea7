/*
 * Turns a bank's question into the one the quiz asks: a text loses its formatting, is encoded in
 * Windows-1251 and is then held against the quiz's line rules, the question's own text before the
 * answers. An empty question text ends the work at once; another bad text only clears a flag, so
 * that one pass reports the later ones too. The verdicts on the question as a whole come after the
 * loop.
 */
#include "convert/BankQuestion.h"

#include "Messages.h"
#include "Report.h"
#include "convert/Question.h"
#include "core/QuizFlow.h"
#include "text/LineRules.h"

#include <QString>

bool askedQuestion(BankQuestion &&bank, Report &report, Cp1251Conversion &conversion, Question &out,
                   LostMarkup &lost) {
    const auto error = [&report](const BankQuestion::Text &at, const QString &text) {
        report.add(Report::Severity::Error, at.line, at.column, text.toStdString());
    };
    out = Question{};
    // The quiz ends a line at a Ctrl-Z.
    const auto cut = [&error](const BankQuestion::Text &at, const std::string &text) {
        if (text.find('\x1A') == std::string::npos)
            return false;
        error(at, Messages::tr("a Ctrl-Z character, which ends the line for the quiz"));
        return true;
    };
    std::string plain = plainText(std::move(bank.text.text), bank.text.format, lost);
    bool whole = encodeBankText(plain, conversion, bank.text.line, out.text);
    plain = std::string();
    // The Ctrl-Z test stands first so that it runs, and reports, even when the encoding has
    // already failed.
    whole = !cut(bank.text, out.text) && whole;
    if (whole && out.text.empty()) {
        report.add(Report::Severity::Warning, bank.text.line, bank.text.column,
                   Messages::tr("the question's text is empty once its formatting is dropped: "
                                "left out")
                       .toStdString());
        return false;
    }
    bool rightDropped = false;
    out.options.reserve(bank.answers.size());
    for (BankQuestion::Answer &answer : bank.answers) {
        // This looks at the text as it came, with its formatting: blanks alone are dropped with a
        // warning, while a text that turns empty only once it is plain is an error below.
        if (answer.text.text.find_first_not_of(kAikenBlanks) == std::string::npos) {
            report.add(Report::Severity::Warning, answer.text.line, answer.text.column,
                       Messages::tr("an empty answer: Moodle drops it").toStdString());
            rightDropped = rightDropped || answer.right;
            continue;
        }
        std::string option;
        if (!encodeBankText(plainText(std::move(answer.text.text), answer.text.format, lost),
                            conversion, answer.text.line, option)) {
            whole = false;
            continue;
        }
        if (cut(answer.text, option)) {
            whole = false;
        } else if (option.empty()) {
            error(answer.text, Messages::tr("this answer is empty once its formatting is dropped"));
            whole = false;
        } else if (QuizFlow::isEndLine(option)) {
            error(answer.text, Messages::tr("an option %1 would end the question's options in "
                                            "the question file")
                                   .arg(QString::fromStdString(quotedText(option))));
            whole = false;
        } else if (const EndLineLookAlike look = looksLikeEndLine(option);
                   look != EndLineLookAlike::No) {
            // The quiz shows it as an option, and check says so of the file written.
            report.add(Report::Severity::Warning, answer.text.line, answer.text.column,
                       endLineLookAlikeText(look, option));
        }
        out.options.push_back(std::move(option));
        // The number counts from 1 over the kept options: of the answers "", "A" and "B" with "B"
        // right, it is 2, not 3. Where several are marked right, the last one kept wins.
        if (answer.right)
            out.right = static_cast<int>(out.options.size());
    }
    // This comes before the count of options: one that failed to encode was not added, so the
    // count could be too low and give a second, misleading error.
    if (!whole)
        return false;
    if (rightDropped) {
        error(bank.text, Messages::tr("the right answer is empty, and Moodle drops it"));
        return false;
    }
    if (out.options.size() < 2) {
        error(bank.text, Messages::tr("a multiple-choice question needs 2 answers at least: "
                                      "Moodle stops with an error"));
        return false;
    }
    return true;
}
