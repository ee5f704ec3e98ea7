/*
 * Builds the report as one HTML page in a string, with its style and its SVG charts inside it, so
 * that it needs no other file. resultsHtml() writes the head and then calls the section functions
 * in the order they are to be read, and they all append to the same Page. The sections find
 * attempts by the indexes that the review gives, so attempts must be the list the review was made
 * from. Page adds text as it gets it, apart from header cells, so escaping is the sections' task,
 * with escaped() for texts from result files.
 */
#include "results/ResultsHtml.h"

#include "Messages.h"
#include "results/ReportText.h"
#include "results/ResultsReview.h"
#include "results/ResultsSummary.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <set>

namespace {

// A text from a result file made fit for HTML and XML: markup escaped, and
// the characters that XML cannot hold (control characters, U+FFFE, U+FFFF,
// a lone surrogate) shown as U+FFFD.
QString escaped(const QString &text) {
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A high and a low surrogate side by side are one character and are kept together. The
        // bound on i keeps a high surrogate at the very end from reading past the text; it is then
        // a lone one and is replaced below.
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

// whole must not be 0, which the callers see to. The 100.0 makes the division a floating one, so 2
// of 3 gives 66.7, shown as "67%".
QString percent(int part, int whole) {
    return Messages::tr("%1%").arg(QString::number(100.0 * part / whole, 'f', 0));
}

// Collects the page's text in the order it is added. Only headerRow() escapes, so its cells are
// given as plain text; escaped ones would show their escapes to the reader. The other methods take
// finished HTML, and the caller opens and closes the rows that its cells stand in.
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

// The grade chart's sizes in the units of its viewBox: a bar 48 wide every 72 leaves gaps of 24,
// and the tallest bar is 160 high.
constexpr int kGradeBar = 48;
constexpr int kGradeStep = 72;
constexpr int kGradeHeight = 160;

void gradeChart(Page &page, const std::vector<ResultsSummary::Grade> &grades) {
    // Starts at 1 so that the division by most below holds even if no grade has an attempt.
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
    // The line the bars stand on, at 180. Above the tallest bar 20 units are left for its count,
    // and of the 208 in height 28 are left below for the grades' names.
    const int base = kGradeHeight + 20;
    for (std::size_t i = 0; i < grades.size(); ++i) {
        const int x = 24 + static_cast<int>(i) * kGradeStep;
        // Scaled to the most frequent grade: 3 attempts where the most is 8 give 160 * 3 / 8 = 60.
        // A grade with 1 attempt where the most is 200 would come to 0, and the max() still gives
        // it a bar 1 high.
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
        // The grade goes in with the last arg(): a chained arg() also searches the text put in
        // before it, so a "%2" in a grade could be filled in if the grade went in earlier.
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

// A question file's name; where two files of one name were answered, with
// the start of its SHA-256 to tell them apart: "1.dat (3a7bd3e2)".
QString fileLabel(const QString &file, const QString &sha256, bool namesShared) {
    if (!namesShared)
        return file;
    return Messages::tr("%1 (%2)", "a file's name and the start of its SHA-256")
        .arg(file, sha256.left(8));
}

// Comes back as plain text, file name included, so the caller has to escape it.
QString questionLabel(const ResultsSummary::Question &question, bool namesShared) {
    return Messages::tr("%1, question %2")
        .arg(fileLabel(question.file, question.fileSha256, namesShared),
             QString::number(question.number));
}

void questionChart(Page &page, const std::vector<ResultsSummary::Question> &questions,
                   bool namesShared) {
    const int width = kQuestionLabel + kQuestionBar + 60;
    // 4 units above the first row and 4 below the last: ten questions give 8 + 10 * 22 = 228.
    const int height = 8 + static_cast<int>(questions.size()) * kQuestionRow;
    page.line(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                             "height=\"%2\" viewBox=\"0 0 %1 %2\" role=\"img\" "
                             "aria-label=\"%3\">")
                  .arg(width)
                  .arg(height)
                  .arg(Messages::tr("Share of answers right, by question").toHtmlEscaped()));
    // The grey field is as wide as a bar for 100%. SVG paints in document order, so it has to come
    // before the green bars or it would cover them.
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
                      .arg(escaped(questionLabel(question, namesShared))));
        QString share = Messages::tr("no answers");
        int bar = 0;
        // A question nobody answered has no share: the test keeps the two divisions from dividing
        // by 0 and leaves the words "no answers" where the bar would start. With 7 right of 9 the
        // bar is 400 * 7 / 9 = 311 wide and the share is "78%".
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

// attempts must not be empty, as each share is taken of attempts.size(). resultsHtml() sees to
// that by writing the sections only when there are attempts.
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

// The chart and the table go through summary.questions() in the same order, so a bar and its row
// can be matched, and both name files by the same namesShared().
void questionSection(Page &page, const ResultsSummary &summary) {
    page.line(QLatin1String("<h2>") + Messages::tr("Questions").toHtmlEscaped() + "</h2>");
    questionChart(page, summary.questions(), summary.namesShared());
    page.line(QStringLiteral("<table>"));
    page.headerRow({Messages::tr("File"), Messages::tr("Number"), Messages::tr("Question"),
                    Messages::tr("Asked"), Messages::tr("Answered"), Messages::tr("Share right"),
                    Messages::tr("Wrong option chosen most")});
    for (const auto &question : summary.questions()) {
        page.add(QStringLiteral("<tr>"));
        page.cell(escaped(fileLabel(question.file, question.fileSha256, summary.namesShared())));
        page.numberCell(QString::number(question.number));
        page.cell(escaped(question.text));
        page.numberCell(QString::number(question.asked));
        page.numberCell(QString::number(question.answered));
        // Left blank and not "0%" when nobody answered, since that would read as answered and
        // wrong.
        page.numberCell(question.answered == 0
                            ? QString()
                            : percent(question.answeredRight, question.answered).toHtmlEscaped());
        // A wrongOption of 0 means there is none to name. The three texts go in with one arg()
        // call, which does not search what it has put in, so an option's text that holds "%3"
        // stays as it is.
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

QString studentCell(const Attempt &attempt) { return escaped(attempt.student); }

// What the review flags, a row for each, the file and the student named;
// past kMaxFlagRows of a kind, the rest counted.
constexpr std::size_t kMaxFlagRows = 200;

void flagSection(Page &page, const std::vector<Attempt> &attempts, const ResultsReview &review) {
    if (review.flags().empty())
        return;
    // The id is where the link at the top of the page leads; resultsHtml() writes that link on the
    // same condition, that there are flags.
    page.line(QLatin1String("<h2 id=\"check\">") + Messages::tr("To check").toHtmlEscaped() +
              "</h2>");
    page.line(QLatin1String("<p>") +
              Messages::tr("The report shows the right answers, wrong answers and grades that "
                           "each file's answers give. These files say otherwise, or were "
                           "written otherwise than the quiz writes them:")
                  .toHtmlEscaped() +
              "</p>");
    page.line(QStringLiteral("<div class=\"wide\"><table>"));
    page.headerRow({Messages::tr("File"), Messages::tr("Student"), Messages::tr("What")});
    std::map<ResultsReview::Kind, std::size_t> shown;
    for (const ResultsReview::Flag &flag : review.flags()) {
        // Counts past the limit as well, because the lines after the table need the full number:
        // 250 flags of one kind give 200 rows and "50 more of this kind not shown".
        if (++shown[flag.kind] > kMaxFlagRows)
            continue;
        const Attempt &attempt = attempts[flag.attempt];
        page.add(QStringLiteral("<tr>"));
        page.cell(escaped(QString::fromLocal8Bit(attempt.path)));
        page.cell(escaped(ResultsReview::studentOf(attempt)));
        page.cell(escaped(flag.text));
        page.line(QStringLiteral("</tr>"));
    }
    page.line(QStringLiteral("</table></div>"));
    for (const auto &[kind, count] : shown)
        if (count > kMaxFlagRows)
            page.line(QLatin1String("<p>") +
                      Messages::tr("%1 more of this kind not shown: %2")
                          .arg(QString::number(count - kMaxFlagRows), ResultsReview::kindName(kind))
                          .toHtmlEscaped() +
                      "</p>");
}

void attemptSection(Page &page, const std::vector<Attempt> &attempts, const ResultsReview &review) {
    page.line(QLatin1String("<h2>") + Messages::tr("Attempts").toHtmlEscaped() + "</h2>");
    page.line(QStringLiteral("<div class=\"wide\"><table>"));
    page.headerRow({Messages::tr("Student"), Messages::tr("Class"), Messages::tr("Attempt"),
                    Messages::tr("Started"), Messages::tr("Subject"), Messages::tr("File"),
                    Messages::tr("Right"), Messages::tr("Wrong"), Messages::tr("Grade"),
                    Messages::tr("End"), Messages::tr("Computer"), Messages::tr("Login")});
    // Marked by index in attempts, not by place in the table, since the rows follow byStudent().
    // What the review left out does not colour a row.
    std::vector<bool> flagged(attempts.size());
    for (const ResultsReview::Flag &flag : review.flags())
        flagged[flag.attempt] = true;
    for (const std::size_t i : review.byStudent()) {
        const Attempt &attempt = attempts[i];
        page.add(flagged[i] ? QStringLiteral("<tr class=\"flagged\">") : QStringLiteral("<tr>"));
        page.cell(studentCell(attempt));
        page.cell(escaped(attempt.className));
        page.cell(ReportText::repeatText(review.repeatOf(i)).toHtmlEscaped());
        page.cell(ReportText::localTime(attempt.startedUtcMs).toHtmlEscaped());
        page.cell(escaped(attempt.subject));
        page.cell(escaped(attempt.file));
        page.numberCell(QString::number(attempt.right));
        page.numberCell(QString::number(attempt.wrong));
        page.cell(escaped(attempt.grade));
        page.cell(ReportText::endText(attempt.end).toHtmlEscaped());
        page.cell(escaped(attempt.host));
        page.cell(escaped(attempt.owner));
        page.line(QStringLiteral("</tr>"));
    }
    page.line(QStringLiteral("</table></div>"));
}

// Who answered what: for each question file, a row for each attempt at it and
// a column for each question, the option chosen in each cell. The files that
// most attempts were at come first, at most kMaxAnswerTables of them.
constexpr std::size_t kMaxAnswerTables = 20;

// Returns how many question files got no table because of the limit, 3 when there are 23 files;
// resultsHtml() reports them under "Left out".
std::size_t answerSection(Page &page, const std::vector<Attempt> &attempts,
                          const ResultsReview &review, bool namesShared) {
    // Keyed by the hash and not the name, so two files of one name get a table each, and attempts
    // at the same file under two names share one. Each list keeps the order of byStudent().
    std::map<QString, std::vector<std::size_t>> byFile; // by SHA-256, grouped by student
    for (const std::size_t i : review.byStudent())
        byFile[attempts[i].fileSha256].push_back(i);
    // Points into byFile, which must not change from here on; sorting the pointers spares copying
    // the lists of indexes.
    std::vector<const std::pair<const QString, std::vector<std::size_t>> *> files;
    files.reserve(byFile.size());
    for (const auto &file : byFile)
        files.push_back(&file);
    // A stable sort leaves files with equally many attempts in the map's order, that of their
    // hashes, so the order of the tables does not hang on how the sort works.
    std::stable_sort(files.begin(), files.end(), [](const auto *a, const auto *b) {
        return a->second.size() > b->second.size();
    });
    page.line(QLatin1String("<h2>") + Messages::tr("Answers by student").toHtmlEscaped() + "</h2>");
    page.line(QLatin1String("<p>") +
              Messages::tr("The number of the option chosen in the question file, \u2713 when "
                           "it is right, \u2717 when wrong, \u2014 when none was chosen.")
                  .toHtmlEscaped() +
              "</p>");
    const std::size_t tables = std::min(files.size(), kMaxAnswerTables);
    for (std::size_t f = 0; f < tables; ++f) {
        const std::vector<std::size_t> &rows = files[f]->second;
        // The questions of all attempts at the file together, in rising order: attempts that were
        // asked 1, 3 and 2, 3 give the columns 1, 2, 3.
        std::set<int> numbers;
        for (const std::size_t i : rows)
            for (const AskedQuestion &question : attempts[i].questions)
                numbers.insert(question.number);
        // Drops the highest numbers until the columns fit the limit, so a result file with a great
        // many question numbers cannot make the table ever wider.
        while (numbers.size() > ResultsReview::kMaxQuestions)
            numbers.erase(std::prev(numbers.end()));
        const Attempt &first = attempts[rows.front()];
        page.line(QLatin1String("<h3>") +
                  escaped(fileLabel(first.file, first.fileSha256, namesShared)) + "</h3>");
        page.line(QStringLiteral("<div class=\"wide\"><table class=\"answers\">"));
        page.add(QLatin1String("<tr><th scope=\"col\">") + Messages::tr("Student").toHtmlEscaped() +
                 "</th><th scope=\"col\">" + Messages::tr("Class").toHtmlEscaped() +
                 "</th><th scope=\"col\">" + Messages::tr("Attempt").toHtmlEscaped() + "</th>");
        for (const int number : numbers)
            page.add(QStringLiteral("<th scope=\"col\">%1</th>").arg(number));
        page.line(QStringLiteral("</tr>"));
        for (const std::size_t i : rows) {
            const Attempt &attempt = attempts[i];
            std::map<int, const AskedQuestion *> asked;
            // emplace() keeps the first of two questions with one number in an attempt.
            for (const AskedQuestion &question : attempt.questions)
                asked.emplace(question.number, &question);
            page.add(QLatin1String("<tr><th scope=\"row\">") + studentCell(attempt) + "</th>");
            page.cell(escaped(attempt.className));
            page.cell(ReportText::repeatText(review.repeatOf(i)).toHtmlEscaped());
            for (const int number : numbers) {
                const auto found = asked.find(number);
                // A question this attempt was not asked leaves its cell empty, unlike one asked
                // and not answered, which the text above the tables says is shown by a dash.
                if (found == asked.end())
                    page.add(QStringLiteral("<td></td>"));
                else
                    page.add(QLatin1String(found->second->right ? "<td class=\"right\">"
                                                                : "<td class=\"wrong\">") +
                             ReportText::answerText(*found->second) + "</td>");
            }
            page.line(QStringLiteral("</tr>"));
        }
        page.line(QStringLiteral("</table></div>"));
    }
    return files.size() - tables;
}

// Lists what the report does not hold, from two sources: the review's notes on single files, and
// the counts that resultsHtml() gathers in more. Those in more must be plain text, as they are
// escaped here.
void leftOutSection(Page &page, const std::vector<Attempt> &attempts, const ResultsReview &review,
                    const QStringList &more) {
    if (review.leftOut().empty() && more.isEmpty())
        return;
    page.line(QLatin1String("<h2>") + Messages::tr("Left out").toHtmlEscaped() + "</h2>");
    page.line(QStringLiteral("<ul>"));
    std::size_t shown = 0;
    for (const ResultsReview::Flag &flag : review.leftOut()) {
        // Stops at the limit instead of counting on, since leftOut().size() gives the rest below:
        // 230 notes show 200 and add "30 more".
        if (++shown > kMaxFlagRows)
            break;
        page.line(
            QLatin1String("<li>") +
            escaped(Messages::tr("%1: %2", "a file: what is left out of it")
                        .arg(QString::fromLocal8Bit(attempts[flag.attempt].path), flag.text)) +
            "</li>");
    }
    QStringList lines = more;
    if (review.leftOut().size() > kMaxFlagRows)
        lines << Messages::tr("%1 more files with texts or questions left out")
                     .arg(QString::number(review.leftOut().size() - kMaxFlagRows));
    for (const QString &line : lines)
        page.line(QLatin1String("<li>") + line.toHtmlEscaped() + "</li>");
    page.line(QStringLiteral("</ul>"));
}

// The class names here and those the sections write (number, wide, answers, right, wrong, flagged)
// must stay the same on both sides, or the page loses its colours and alignment. The viewBox of a
// chart lets max-width scale it down whole on a narrow screen.
constexpr const char *kStyle =
    "body { font-family: sans-serif; margin: 1em 2em; color: #222; max-width: 1216px; }\n"
    "table { border-collapse: collapse; margin: 0.5em 0 1.5em; }\n"
    "th, td { border: 1px solid #bbb; padding: 0.2em 0.5em; text-align: left; "
    "vertical-align: top; overflow-wrap: anywhere; }\n"
    "th { background: #eee; }\n"
    "td.number { text-align: right; }\n"
    "div.wide { max-width: 100%; overflow-x: auto; }\n"
    "table.answers td { text-align: center; white-space: nowrap; }\n"
    "td.right { background: #e3f1e6; }\n"
    "td.wrong { background: #f8e1e1; }\n"
    "tr.flagged td { background: #fff3cd; }\n"
    "svg { display: block; margin: 0.5em 0; max-width: 100%; height: auto; }\n"
    "svg text { font-family: sans-serif; font-size: 12px; }\n";

} // namespace

std::string resultsHtml(const std::vector<Attempt> &attempts, const ResultsSummary &summary,
                        const ResultsReview &review) {
    Page page;
    const QString title = Messages::tr("Test results").toHtmlEscaped();
    page.line(QStringLiteral("<!DOCTYPE html>"));
    // The language code of the translation the page is written in.
    page.line(QStringLiteral("<html lang=\"%1\">")
                  .arg(Messages::tr("en", "the language code of the report's text")));
    page.line(QStringLiteral("<head>\n<meta charset=\"utf-8\"/>"));
    page.line(QStringLiteral("<meta name=\"viewport\" content=\"width=device-width\"/>"));
    page.line(QLatin1String("<title>") + title + "</title>");
    page.line(QLatin1String("<style>\n") + kStyle + "</style>\n</head>\n<body>");
    page.line(QLatin1String("<h1>") + title + "</h1>");
    // The other branch needs at least one attempt: without one minmax_element() would give end(),
    // which must not be read, and a share taken of attempts.size() would divide by 0.
    if (attempts.empty()) {
        page.line(QLatin1String("<p>") +
                  Messages::tr("No result files were read.").toHtmlEscaped() + "</p>");
    } else {
        // Looks for the earliest and latest start itself, so the line does not depend on how
        // attempts is sorted.
        const auto [first, last] = std::minmax_element(
            attempts.begin(), attempts.end(),
            [](const Attempt &a, const Attempt &b) { return a.startedUtcMs < b.startedUtcMs; });
        page.line(QLatin1String("<p>") +
                  Messages::tr("Attempts: %1, from %2 to %3.")
                      .arg(QString::number(attempts.size()),
                           ReportText::localTime(first->startedUtcMs),
                           ReportText::localTime(last->startedUtcMs))
                      .toHtmlEscaped() +
                  "</p>");
        if (!review.flags().empty())
            page.line(QLatin1String("<p><a href=\"#check\">") +
                      Messages::tr("Files to check: %1.")
                          .arg(QString::number(review.flags().size()))
                          .toHtmlEscaped() +
                      "</a></p>");
        flagSection(page, attempts, review);
        gradeSection(page, attempts, summary);
        questionSection(page, summary);
        attemptSection(page, attempts, review);
        // answerSection() has to run before leftOutSection(), which shows the number it returns.
        QStringList more;
        const std::size_t tablesLeftOut =
            answerSection(page, attempts, review, summary.namesShared());
        if (summary.questionsLeftOut() > 0)
            more << Messages::tr("%1 questions of the files fewest attempts were at, left out of "
                                 "the questions' table")
                        .arg(QString::number(summary.questionsLeftOut()));
        if (tablesLeftOut > 0)
            more << Messages::tr("the answers at %1 question files that fewest attempts were at")
                        .arg(QString::number(tablesLeftOut));
        leftOutSection(page, attempts, review, more);
    }
    page.line(QStringLiteral("</body>\n</html>"));
    return page.html().toStdString();
}
