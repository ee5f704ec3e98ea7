/*
 * Recomputes each attempt's marks, counts and grade from its answers, writes them back into the
 * caller's attempts, and collects flags where a file disagrees or looks out of place. The
 * constructor does this in one pass, then numbers the repeats and sorts, which need the whole
 * list. The order within the pass matters: grading, comparing texts and building the key for
 * repeats use the full data, and only then are texts and question lists cut to the budget. Flags
 * refer to attempts by index, so the vector must keep its order for as long as the review is used
 * with it, as in print().
 */
#include "results/ResultsReview.h"

#include "Messages.h"
#include "core/QuizFlow.h"
#include "results/WarningFold.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Whether a question grades right by the quiz's rule: the option chosen is
// the one its answer line names (none grades right where it names none).
bool gradesRight(const AskedQuestion &question) {
    // A question left unanswered has no chosen option and so grades wrong.
    return question.chosen && question.chosen == question.rightOption;
}

// The form in which names are compared: simplified() trims the ends and makes each run of white
// space one space, so "Anna  Smith" and "anna smith" are one student.
QString folded(const QString &text) { return text.simplified().toCaseFolded(); }

// A text cut to the budget; whether it was.
bool cut(QString &text) {
    if (text.size() <= ResultsReview::kMaxTextLength)
        return false;
    // A longer text keeps 300 UTF-16 units and gains an ellipsis, so the result can be 301 long.
    // Where the 300th unit is the first half of a surrogate pair, 299 are kept, so that no pair is
    // split.
    qsizetype length = ResultsReview::kMaxTextLength;
    if (text[length - 1].isHighSurrogate())
        --length;
    text.truncate(length);
    text += QChar(0x2026);
    return true;
}

// The text of a question that most attempts at its question file show; when
// two texts are shown as often, none is.
struct TextShown {
    QString text;
    std::size_t times = 0;
    bool tied = false;
};

// Counts the texts of each question, keyed by the file's hash and the question's number, then
// picks the most frequent. With counts A 2, B 2, C 3 the pass takes A, marks it tied at B, and
// replaces it with an untied C; with C at 1 the tie stays.
std::map<std::pair<QString, int>, TextShown> textsShown(const std::vector<Attempt> &attempts) {
    std::map<std::pair<QString, int>, std::map<QString, std::size_t>> counts;
    for (const Attempt &attempt : attempts)
        for (const AskedQuestion &question : attempt.questions)
            ++counts[{attempt.fileSha256, question.number}][question.text];
    std::map<std::pair<QString, int>, TextShown> shown;
    for (const auto &[key, texts] : counts) {
        TextShown &most = shown[key];
        for (const auto &[text, times] : texts) {
            if (times > most.times)
                most = {text, times, false};
            else if (times == most.times)
                most.tied = true;
        }
    }
    return shown;
}

// "question 3 of the file", "questions 3, 5 of the file": the questions of an
// attempt whose texts are not those that most attempts at the file show.
QString textsDiffer(const Attempt &attempt,
                    const std::map<std::pair<QString, int>, TextShown> &shown) {
    QStringList numbers;
    for (const AskedQuestion &question : attempt.questions) {
        // The key is present because textsShown() counted these same attempts; for other attempts
        // at() could throw.
        const TextShown &most = shown.at({attempt.fileSha256, question.number});
        // In a tie no text counts as the usual one, so of two attempts that show different texts
        // both are flagged. A lone attempt agrees with itself and is not.
        if (!most.tied && question.text == most.text)
            continue;
        // The eleventh differing question becomes an ellipsis and ends the list, which keeps the
        // message short for a file that differs throughout.
        if (numbers.size() == static_cast<qsizetype>(ResultsReview::kMaxTextsNamed)) {
            numbers << QString(QChar(0x2026));
            break;
        }
        numbers << QString::number(question.number);
    }
    if (numbers.isEmpty())
        return {};
    if (numbers.size() == 1)
        return Messages::tr("question %1 of the file reads otherwise than in the other attempts "
                            "at the file")
            .arg(numbers[0]);
    return Messages::tr("questions %1 of the file read otherwise than in the other attempts at "
                        "the file")
        .arg(numbers.join(QStringLiteral(", ")));
}

QString quotedGrade(const QString &grade) {
    return grade.isEmpty() ? Messages::tr("none", "no grade") : u'"' + grade + u'"';
}

} // namespace

ResultsReview::ResultsReview(std::vector<Attempt> &attempts) : repeats_(attempts.size()) {
    std::map<QString, std::vector<std::size_t>> byStudentAndFile;
    // Taken before the loop, while the texts are whole: by the time a later attempt is compared,
    // the earlier ones have been through the cutting below.
    const auto shown = textsShown(attempts);
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        Attempt &attempt = attempts[i];
        std::size_t marked = 0;
        int right = 0;
        for (std::size_t q = 0; q < attempt.questions.size(); ++q) {
            AskedQuestion &question = attempt.questions[q];
            const bool graded = gradesRight(question);
            // marked is the position, from 1, of the first question whose mark disagrees, and 0
            // means none does. It counts places in the attempt's own list, unlike question.number,
            // which textsDiffer() reports.
            if (question.right != graded && marked == 0)
                marked = q + 1;
            question.right = graded;
            right += graded ? 1 : 0;
        }
        // Unanswered questions count as wrong: of 20 questions with 15 right, 3 answered wrong and
        // 2 left blank, wrong is 5.
        const int wrong = static_cast<int>(attempt.questions.size()) - right;
        const QString grade = gradeOf(attempt, right);
        QStringList wrongs;
        if (marked > 0)
            wrongs << Messages::tr("question %1 of the list is marked otherwise than the option "
                                   "chosen grades")
                          .arg(marked);
        if (attempt.right != right || attempt.wrong != wrong || attempt.grade != grade)
            wrongs << Messages::tr("the file gives right %1, wrong %2, grade %3, but its answers "
                                   "give right %4, wrong %5, grade %6")
                          .arg(QString::number(attempt.right), QString::number(attempt.wrong),
                               quotedGrade(attempt.grade), QString::number(right),
                               QString::number(wrong), quotedGrade(grade));
        // Both complaints share one flag, so an attempt has at most one of Kind::Figures.
        if (!wrongs.isEmpty())
            flags_.push_back({i, Kind::Figures,
                              wrongs.join(QStringLiteral("; ")) +
                                  Messages::tr("; the report shows what its answers give")});
        attempt.right = right;
        attempt.wrong = wrong;
        attempt.grade = grade;

        if (!attempt.owner.isEmpty() && attempt.owner != attempt.user)
            flags_.push_back({i, Kind::Owner,
                              Messages::tr("the file belongs to the login %1, but it names the "
                                           "login %2")
                                  .arg(attempt.owner, attempt.user)});
        // Exactly 10 minutes is not yet late; 600001 ms is, and the division to whole minutes
        // shows it as 10 min.
        if (attempt.changedUtcMs - attempt.endedUtcMs > kLateMs)
            flags_.push_back({i, Kind::ChangedLate,
                              Messages::tr("the file was changed %1 min after the attempt ended")
                                  .arg((attempt.changedUtcMs - attempt.endedUtcMs) / 60000)});
        if (const QString differ = textsDiffer(attempt, shown); !differ.isEmpty())
            flags_.push_back({i, Kind::Text, differ});

        // simplified() leaves no newline in the name or the class, so the separators cannot be
        // confused with their text. The indexes are added in ascending order, which is the order
        // started.
        byStudentAndFile[folded(attempt.student) + u'\n' + folded(attempt.className) + u'\n' +
                         attempt.file]
            .push_back(i);

        bool textCut = false;
        // cut() stands before the || so that it runs for each text, even after an earlier one was
        // cut.
        for (QString *text : {&attempt.student, &attempt.className, &attempt.subject, &attempt.file,
                              &attempt.host, &attempt.user, &attempt.owner})
            textCut = cut(*text) || textCut;
        // The counts and the grade above cover the full list: an attempt of 400 questions is
        // graded over 400 though only 300 stay. asked keeps the 400 for the message.
        const std::size_t asked = attempt.questions.size();
        if (asked > kMaxQuestions)
            attempt.questions.resize(kMaxQuestions);
        for (AskedQuestion &question : attempt.questions)
            textCut = cut(question.text) || cut(question.chosenText) || textCut;
        if (asked > kMaxQuestions)
            leftOut_.push_back({i, Kind::LeftOut,
                                Messages::tr("only the first %1 of its %2 questions are reported")
                                    .arg(QString::number(kMaxQuestions), QString::number(asked))});
        if (textCut)
            leftOut_.push_back(
                {i, Kind::LeftOut,
                 Messages::tr("its texts longer than %1 characters are cut").arg(kMaxTextLength)});
    }
    // Each attempt gets its place among the student's attempts, but only the second and later are
    // flagged. Indexes 2, 5 and 9 become 1, 2 and 3 of 3, with flags on 5 and 9.
    for (const auto &[student, indexes] : byStudentAndFile) {
        for (std::size_t n = 0; n < indexes.size(); ++n) {
            repeats_[indexes[n]] = {static_cast<int>(n + 1), static_cast<int>(indexes.size())};
            if (n > 0)
                flags_.push_back({indexes[n], Kind::Repeated,
                                  Messages::tr("attempt %1 of %2 at %3 by this student")
                                      .arg(QString::number(n + 1), QString::number(indexes.size()),
                                           attempts[indexes[n]].file)});
        }
    }
    // The repeats were added after the other flags, so the list is out of order here. leftOut_ was
    // filled attempt by attempt and needs no sorting.
    std::stable_sort(flags_.begin(), flags_.end(), [](const Flag &a, const Flag &b) {
        return a.attempt != b.attempt ? a.attempt < b.attempt : a.kind < b.kind;
    });

    for (std::size_t i = 0; i < attempts.size(); ++i)
        byStudent_.push_back(i);
    // Starting from ascending indexes, the stable sort keeps each student's attempts in the order
    // started.
    std::stable_sort(byStudent_.begin(), byStudent_.end(), [&](std::size_t a, std::size_t b) {
        const Attempt &x = attempts[a];
        const Attempt &y = attempts[b];
        if (const int order = folded(x.student).compare(folded(y.student)))
            return order < 0;
        return folded(x.className).compare(folded(y.className)) < 0;
    });
}

// The total is the present length of the question list, so the grade must be taken before the list
// is shortened: 280 right of 400 is 70 percent, but of 300 it would be about 93.
QString ResultsReview::gradeOf(const Attempt &attempt, int right) {
    if (attempt.end == QLatin1String("closed"))
        return {};
    return QString::fromLatin1(QuizFlow::gradeFor(
        QuizFlow::percentOf(right, static_cast<std::int64_t>(attempt.questions.size()))));
}

QString ResultsReview::studentOf(const Attempt &attempt) {
    if (attempt.className.isEmpty())
        return attempt.student;
    return Messages::tr("%1 (%2)", "a student and the class")
        .arg(attempt.student, attempt.className);
}

QString ResultsReview::kindName(Kind kind) {
    // There is no default case, so a compiler that checks switches over enums can point out a new
    // Kind without a name.
    switch (kind) {
    case Kind::Figures:
        return Messages::tr("figures that its answers do not give");
    case Kind::Owner:
        return Messages::tr("a file of another login");
    case Kind::ChangedLate:
        return Messages::tr("a file changed after the attempt");
    case Kind::Text:
        return Messages::tr("a question that reads otherwise than in other attempts");
    case Kind::Repeated:
        return Messages::tr("a repeated attempt");
    case Kind::LeftOut:
        break;
    }
    return Messages::tr("left out of the report");
}

void ResultsReview::print(const std::vector<Attempt> &attempts, WarningFold &warnings) const {
    // The heading from kindName() serves as the fold key, so each kind has its own limit of shown
    // warnings. finish() is left to the caller, who may have more warnings to add.
    for (const std::vector<Flag> *list : {&flags_, &leftOut_})
        for (const Flag &flag : *list) {
            const Attempt &attempt = attempts[flag.attempt];
            warnings.warn(attempt.path, 0,
                          Messages::tr("%1: %2", "a student: what is flagged")
                              .arg(studentOf(attempt), flag.text),
                          kindName(flag.kind));
        }
}
