/*
 * Writes the first warnings of each kind at once and only counts the rest, which finish() reports,
 * so finish() has to follow the last warn().
 */
#include "results/WarningFold.h"

#include "Messages.h"
#include "text/LineRules.h"

#include <ostream>

void WarningFold::warn(const std::string &path, std::uint64_t line, const QString &text,
                       const QString &kind) {
    if (++counts_[kind] > kMaxShown)
        return;
    err_ << shownText(path);
    if (line > 0)
        err_ << ':' << line;
    err_ << ": warning: " << shownText(text.toStdString()) << '\n';
}

void WarningFold::finish() {
    // With 23 warnings of a kind, 20 were written and this says 3 more. Clearing the counts lets
    // the object start afresh.
    for (const auto &[kind, count] : counts_)
        if (count > kMaxShown)
            err_ << "quiz-file: warning: "
                 << shownText(Messages::tr("%1 more warnings of this kind not shown: %2")
                                  .arg(QString::number(count - kMaxShown), kind)
                                  .toStdString())
                 << '\n';
    counts_.clear();
}
