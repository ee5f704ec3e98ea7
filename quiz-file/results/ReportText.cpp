/*
 * Turns single values of an attempt into the words and marks a report shows. The functions keep no
 * state and depend on one another in nothing, and their wording goes through Messages::tr.
 */
#include "results/ReportText.h"

#include "Messages.h"

#include <QDateTime>

#include <cstdlib>

namespace ReportText {

QString localTime(std::int64_t utcMs) {
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(utcMs, Qt::LocalTime);
    const int offset = time.offsetFromUtc() / 60;
    // The sign is taken from the whole offset and the digits from its absolute value: -210 minutes
    // gives "-03:30", and -30 gives "-00:30", whose hours alone would show no sign.
    const int minutes = std::abs(offset);
    return time.toString(Messages::tr("yyyy-MM-dd HH:mm", "the format of a time in a report")) +
           QStringLiteral(" %1%2:%3")
               .arg(offset < 0 ? QStringLiteral("-") : QStringLiteral("+"))
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString endText(const QString &end) {
    if (end == QLatin1String("finished"))
        return Messages::tr("finished");
    if (end == QLatin1String("time"))
        return Messages::tr("time ran out");
    if (end == QLatin1String("killed"))
        return Messages::tr("the program was ended");
    // Any other word ends up here, "closed" among them.
    return Messages::tr("window closed");
}

QString answerText(const AskedQuestion &question) {
    if (!question.chosen)
        return QString(QChar(0x2014));
    return QString::number(*question.chosen) + u' ' + QChar(question.right ? 0x2713 : 0x2717);
}

QString repeatText(const ResultsReview::Repeat &repeat) {
    if (repeat.of == 1)
        return QStringLiteral("1");
    return Messages::tr("%1 of %2", "an attempt of a student's attempts")
        .arg(QString::number(repeat.number), QString::number(repeat.of));
}

} // namespace ReportText
