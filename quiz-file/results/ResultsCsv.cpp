/*
 * Builds the whole CSV table as one string of UTF-8 bytes. resultsCsv() writes the header row and
 * then a row for each index that the review's byStudent() gives. A text from an attempt goes
 * through addText(), which makes it fit to show and then hands it to addField() for the quotes,
 * and endRow() closes each row.
 */
#include "results/ResultsCsv.h"

#include "Messages.h"
#include "results/ReportText.h"
#include "results/ResultsReview.h"
#include "text/LineRules.h"

#include <QStringList>

namespace {

bool startsFormula(char c) { return c == '=' || c == '+' || c == '-' || c == '@'; }

void addField(std::string &csv, const std::string &field) {
    csv += '"';
    for (const char c : field) {
        if (c == '"')
            csv += '"';
        csv += c;
    }
    csv += '"';
}

void addText(std::string &csv, const QString &text) {
    // Control characters are written out first, so the search for formula signs sees the text as
    // it will stand in the table.
    const std::string shown = shownText(text.toStdString());
    std::string field;
    field.reserve(shown.size() + 1);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (startsFormula(shown[i]) && (i == 0 || shown[i - 1] == ';' || shown[i - 1] == ','))
            field += '\'';
        field += shown[i];
    }
    addField(csv, field);
}

void endRow(std::string &csv) {
    // Each field is followed by a comma, so the last comma is overwritten by the CR; the row must
    // hold at least one field.
    csv.back() = '\r';
    csv += '\n';
}

} // namespace

std::string resultsCsv(const std::vector<Attempt> &attempts, const ResultsReview &review) {
    std::string csv = "\xef\xbb\xbf";
    for (const QString &name :
         {Messages::tr("Started"), Messages::tr("Student"), Messages::tr("Class"),
          Messages::tr("Attempt"), Messages::tr("Subject"), Messages::tr("File"),
          Messages::tr("Right"), Messages::tr("Wrong"), Messages::tr("Grade"), Messages::tr("End"),
          Messages::tr("Computer"), Messages::tr("Login"), Messages::tr("Answers"),
          Messages::tr("To check")}) {
        addField(csv, name.toStdString());
        csv += ',';
    }
    endRow(csv);
    // Indexed like attempts. The review's flags go in before the notes on what was left out, so
    // they come first in the last column.
    std::vector<QStringList> flags(attempts.size());
    for (const auto *list : {&review.flags(), &review.leftOut()})
        for (const ResultsReview::Flag &flag : *list)
            flags[flag.attempt] << flag.text;
    for (const std::size_t i : review.byStudent()) {
        const Attempt &attempt = attempts[i];
        QStringList answers;
        for (const AskedQuestion &question : attempt.questions)
            answers << QString::number(question.number) + QStringLiteral(": ") +
                           ReportText::answerText(question);
        // The order must match that of the fourteen header names above.
        for (const QString &text :
             {ReportText::localTime(attempt.startedUtcMs), attempt.student, attempt.className,
              ReportText::repeatText(review.repeatOf(i)), attempt.subject, attempt.file,
              QString::number(attempt.right), QString::number(attempt.wrong), attempt.grade,
              ReportText::endText(attempt.end), attempt.host, attempt.owner,
              answers.join(QStringLiteral(", ")), flags[i].join(QStringLiteral("; "))}) {
            addText(csv, text);
            csv += ',';
        }
        endRow(csv);
    }
    return csv;
}
