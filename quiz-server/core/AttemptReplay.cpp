/*
 * Drives a QuizFlow with itself as the view, so that pressing the button makes the flow read the
 * stored choice.
 */
#include "server/AttemptReplay.h"

#include <QFile>

AttemptReplay::AttemptReplay(const QString &path, QuizFlow::Subject subject,
                             QuestionOrder::Rules rules, std::uint64_t seed)
    : order_(rules, seed), flow_(*this) {
    flow_.useOrder(&order_);
    flow_.chooseSubject(subject, QFile::encodeName(path).toStdString());
}

void AttemptReplay::answer(int option) {
    // From position to index: 3 becomes 2, 0 becomes -1, no choice.
    selected_ = option - 1;
    flow_.pressMainButton();
    selected_ = -1;
}

void AttemptReplay::answerAll(const std::vector<int> &options) {
    for (const int option : options)
        answer(option);
}
