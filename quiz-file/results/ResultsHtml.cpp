#include "results/ResultsHtml.h"

#include "Messages.h"
#include "results/ResultsSummary.h"

#include <QDateTime>

#include <algorithm>

namespace {

// A text from a result file made fit for HTML and XML: markup escaped, and
// the characters that XML cannot hold (control characters, U+FFFE, U+FFFF,
// a lone surrogate) shown as U+FFFD.
QString escaped(const QString &text) {
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool pair =
            c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair) {
            clean += c;
            clean += text[++i];
        } else if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') ||
                   c.isSurrogate() || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) {
            clean += QChar(0xFFFD);
        } else {
            clean += c;
        }
    }
    return clean.toHtmlEscaped();
}

QString percent(int part, int whole) {
    return Messages::tr("%1%").arg(QString::number(100.0 * part / whole, 'f', 0));
}

// "2026-12-25 09:15", in the time zone the attempt was made in.
QString startedText(const Attempt &attempt) {
    const QDateTime time = QDateTime::fromString(attempt.started, Qt::ISODateWithMs);
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString endText(const QString &end) {
    if (end == QLatin1String("finished"))
        return Messages::tr("finished");
    if (end == QLatin1String("time"))
        return Messages::tr("time ran out");
    if (end == QLatin1String("killed"))
        return Messages::tr("the program was ended");
    return Messages::tr("window closed");
}

class Page {
  public:
    void add(const QString &text) { html_ += text; }
    void line(const QString &text) {
        html_ += text;
        html_ += u'\n';
    }

    void headerRow(std::initializer_list<QString> cells) {
        html_ += QLatin1String("<tr>");
        for (const QString &cell : cells)
            html_ += QLatin1String("<th scope=\"col\">") + cell.toHtmlEscaped() + "</th>";
        html_ += QLatin1String("</tr>\n");
    }

    // Cells already escaped; a number's cell aligned to the right.
    void cell(const QString &html) { html_ += QLatin1String("<td>") + html + "</td>"; }
    void numberCell(const QString &html) {
        html_ += QLatin1String("<td class=\"number\">") + html + "</td>";
    }

    QString html() const { return html_; }

  private:
    QString html_;
};

constexpr int kGradeBar = 48;
constexpr int kGradeStep = 72;
constexpr int kGradeHeight = 160;

void gradeChart(Page &page, const std::vector<ResultsSummary::Grade> &grades) {
    int most = 1;
    for (const auto &grade : grades)
        most = std::max(most, grade.attempts);
    const int width = 24 + static_cast<int>(grades.size()) * kGradeStep;
    const int height = kGradeHeight + 48;
    page.line(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                             "height=\"%2\" viewBox=\"0 0 %1 %2\" role=\"img\" "
                             "aria-label=\"%3\">")
                  .arg(width)
                  .arg(height)
                  .arg(Messages::tr("Attempts by grade").toHtmlEscaped()));
    const int base = kGradeHeight + 20;
    for (std::size_t i = 0; i < grades.size(); ++i) {
        const int x = 24 + static_cast<int>(i) * kGradeStep;
        const int bar = std::max(1, kGradeHeight * grades[i].attempts / most);
        page.line(QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                                 "fill=\"#4a7ebb\"/>")
                      .arg(x)
                      .arg(base - bar)
                      .arg(kGradeBar)
                      .arg(bar));
        page.line(QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>")
                      .arg(x + kGradeBar / 2)
                      .arg(base - bar - 4)
                      .arg(grades[i].attempts));
        page.line(QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>")
                      .arg(x + kGradeBar / 2)
                      .arg(base + 18)
                      .arg(escaped(grades[i].grade)));
    }
    page.line(QStringLiteral("</svg>"));
}

constexpr int kQuestionLabel = 200;
constexpr int kQuestionBar = 400;
constexpr int kQuestionRow = 22;

QString questionLabel(const ResultsSummary::Question &question) {
    return Messages::tr("%1, question %2").arg(question.file, QString::number(question.number));
}

void questionChart(Page &page, const std::vector<ResultsSummary::Question> &questions) {
    const int width = kQuestionLabel + kQuestionBar + 60;
    const int height = 8 + static_cast<int>(questions.size()) * kQuestionRow;
    page.line(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                             "height=\"%2\" viewBox=\"0 0 %1 %2\" role=\"img\" "
                             "aria-label=\"%3\">")
                  .arg(width)
                  .arg(height)
                  .arg(Messages::tr("Share of answers right, by question").toHtmlEscaped()));
    page.line(QStringLiteral("<rect x=\"%1\" y=\"0\" width=\"%2\" height=\"%3\" fill=\"#eeeeee\"/>")
                  .arg(kQuestionLabel)
                  .arg(kQuestionBar)
                  .arg(height));
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const ResultsSummary::Question &question = questions[i];
        const int y = 4 + static_cast<int>(i) * kQuestionRow;
        page.line(QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\">%3</text>")
                      .arg(kQuestionLabel - 6)
                      .arg(y + 15)
                      .arg(escaped(questionLabel(question))));
        QString share = Messages::tr("no answers");
        int bar = 0;
        if (question.answered > 0) {
            bar = kQuestionBar * question.answeredRight / question.answered;
            share = percent(question.answeredRight, question.answered);
        }
        if (bar > 0)
            page.line(QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                                     "fill=\"#4a9b5e\"/>")
                          .arg(kQuestionLabel)
                          .arg(y + 2)
                          .arg(bar)
                          .arg(kQuestionRow - 4));
        page.line(QStringLiteral("<text x=\"%1\" y=\"%2\">%3</text>")
                      .arg(kQuestionLabel + bar + 4)
                      .arg(y + 15)
                      .arg(share.toHtmlEscaped()));
    }
    page.line(QStringLiteral("</svg>"));
}

void gradeSection(Page &page, const std::vector<Attempt> &attempts, const ResultsSummary &summary) {
    page.line(QLatin1String("<h2>") + Messages::tr("Grades").toHtmlEscaped() + "</h2>");
    gradeChart(page, summary.grades());
    page.line(QStringLiteral("<table>"));
    page.headerRow(
        {Messages::tr("Grade"), Messages::tr("Number of attempts"), Messages::tr("Share")});
    for (const auto &grade : summary.grades()) {
        page.add(QStringLiteral("<tr>"));
        page.cell(escaped(grade.grade));
        page.numberCell(QString::number(grade.attempts));
        page.numberCell(percent(grade.attempts, static_cast<int>(attempts.size())));
        page.line(QStringLiteral("</tr>"));
    }
    page.line(QStringLiteral("</table>"));
}

void questionSection(Page &page, const ResultsSummary &summary) {
    page.line(QLatin1String("<h2>") + Messages::tr("Questions").toHtmlEscaped() + "</h2>");
    questionChart(page, summary.questions());
    page.line(QStringLiteral("<table>"));
    page.headerRow({Messages::tr("File"), Messages::tr("Number"), Messages::tr("Question"),
                    Messages::tr("Asked"), Messages::tr("Answered"), Messages::tr("Share right"),
                    Messages::tr("Wrong option chosen most")});
    for (const auto &question : summary.questions()) {
        page.add(QStringLiteral("<tr>"));
        page.cell(escaped(question.file));
        page.numberCell(QString::number(question.number));
        page.cell(escaped(question.text));
        page.numberCell(QString::number(question.asked));
        page.numberCell(QString::number(question.answered));
        page.numberCell(question.answered == 0
                            ? QString()
                            : percent(question.answeredRight, question.answered).toHtmlEscaped());
        page.cell(question.wrongOption == 0
                      ? QString()
                      : Messages::tr("%1. %2 (chosen: %3)")
                            .arg(QString::number(question.wrongOption),
                                 escaped(question.wrongOptionText),
                                 QString::number(question.wrongOptionChosen)));
        page.line(QStringLiteral("</tr>"));
    }
    page.line(QStringLiteral("</table>"));
}

void attemptSection(Page &page, const std::vector<Attempt> &attempts) {
    page.line(QLatin1String("<h2>") + Messages::tr("Attempts").toHtmlEscaped() + "</h2>");
    page.line(QStringLiteral("<table>"));
    page.headerRow({Messages::tr("Started"), Messages::tr("Student"), Messages::tr("Class"),
                    Messages::tr("Subject"), Messages::tr("File"), Messages::tr("Right"),
                    Messages::tr("Wrong"), Messages::tr("Grade"), Messages::tr("End"),
                    Messages::tr("Computer")});
    for (const Attempt &attempt : attempts) {
        page.add(QStringLiteral("<tr>"));
        page.cell(escaped(startedText(attempt)));
        page.cell(escaped(attempt.student));
        page.cell(escaped(attempt.className));
        page.cell(escaped(attempt.subject));
        page.cell(escaped(attempt.file));
        page.numberCell(QString::number(attempt.right));
        page.numberCell(QString::number(attempt.wrong));
        page.cell(escaped(attempt.grade));
        page.cell(endText(attempt.end).toHtmlEscaped());
        page.cell(escaped(attempt.host));
        page.line(QStringLiteral("</tr>"));
    }
    page.line(QStringLiteral("</table>"));
}

constexpr const char *kStyle = "body { font-family: sans-serif; margin: 1em 2em; color: #222; }\n"
                               "table { border-collapse: collapse; margin: 0.5em 0 1.5em; }\n"
                               "th, td { border: 1px solid #bbb; padding: 0.2em 0.5em; "
                               "text-align: left; vertical-align: top; }\n"
                               "th { background: #eee; }\n"
                               "td.number { text-align: right; }\n"
                               "svg { display: block; margin: 0.5em 0; }\n"
                               "svg text { font-family: sans-serif; font-size: 12px; }\n";

} // namespace

std::string resultsHtml(const std::vector<Attempt> &attempts, const ResultsSummary &summary) {
    Page page;
    const QString title = Messages::tr("Test results").toHtmlEscaped();
    page.line(QStringLiteral("<!DOCTYPE html>"));
    // The language code of the translation the page is written in.
    page.line(QStringLiteral("<html lang=\"%1\">")
                  .arg(Messages::tr("en", "the language code of the report's text")));
    page.line(QStringLiteral("<head>\n<meta charset=\"utf-8\"/>"));
    page.line(QLatin1String("<title>") + title + "</title>");
    page.line(QLatin1String("<style>\n") + kStyle + "</style>\n</head>\n<body>");
    page.line(QLatin1String("<h1>") + title + "</h1>");
    if (attempts.empty()) {
        page.line(QLatin1String("<p>") +
                  Messages::tr("No result files were read.").toHtmlEscaped() + "</p>");
    } else {
        page.line(QLatin1String("<p>") +
                  Messages::tr("Attempts: %1, from %2 to %3.")
                      .arg(QString::number(attempts.size()), startedText(attempts.front()),
                           startedText(attempts.back()))
                      .toHtmlEscaped() +
                  "</p>");
        gradeSection(page, attempts, summary);
        questionSection(page, summary);
        attemptSection(page, attempts);
    }
    page.line(QStringLiteral("</body>\n</html>"));
    return page.html().toStdString();
}
