/*
 * Shows a list of attempts as table rows and narrows them by class and subject. The model owns the
 * list and replaces it whole. The filter reads attempts straight from the model instead of through
 * data(), so its source must be an AttemptsModel.
 */
#include "teacher/window/AttemptsModel.h"

#include "results/ReportText.h"

void AttemptsModel::setAttempts(std::vector<Attempt> attempts) {
    beginResetModel();
    attempts_ = std::move(attempts);
    endResetModel();
}

// A valid parent is a cell, and cells of a table have no children.
int AttemptsModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(attempts_.size());
}

int AttemptsModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AttemptsModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Attempt &attempt = attempts_[std::size_t(index.row())];
    // The user role serves sorting: the start comes as a plain number of milliseconds, so order
    // follows time and not the displayed text. Other columns give the same value in both roles.
    const bool sorting = role == Qt::UserRole;
    if (role != Qt::DisplayRole && !sorting)
        return {};
    switch (index.column()) {
    case Started:
        if (sorting)
            return qlonglong(attempt.startedUtcMs);
        return ReportText::localTime(attempt.startedUtcMs);
    case Student:
        return attempt.student;
    case Class:
        return attempt.className;
    case Subject:
        return attempt.subject;
    case Right:
        return attempt.right;
    case Wrong:
        return attempt.wrong;
    case Grade:
        return attempt.grade;
    case End:
        return ReportText::endText(attempt.end);
    }
    return {};
}

QVariant AttemptsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Started:
        return tr("Started");
    case Student:
        return tr("Student");
    case Class:
        return tr("Class");
    case Subject:
        return tr("Subject");
    case Right:
        return tr("Right");
    case Wrong:
        return tr("Wrong");
    case Grade:
        return tr("Grade");
    case End:
        return tr("End");
    }
    return {};
}

void AttemptsFilter::setClassAndSubject(const QString &className, const QString &subject) {
    class_ = className;
    subject_ = subject;
    // Makes the proxy run filterAcceptsRow again with the new texts.
    invalidateFilter();
}

// The row is one of the source model. With class "7A" and an empty subject, all of that class's
// attempts pass.
bool AttemptsFilter::filterAcceptsRow(int row, const QModelIndex &) const {
    const auto *attempts = static_cast<const AttemptsModel *>(sourceModel());
    const Attempt &attempt = attempts->attempts()[std::size_t(row)];
    return (class_.isEmpty() || attempt.className == class_) &&
           (subject_.isEmpty() || attempt.subject == subject_);
}

// Walks the source list, so sorting the view does not change the order of the result.
std::vector<Attempt> AttemptsFilter::passing() const {
    std::vector<Attempt> passing;
    const auto *attempts = static_cast<const AttemptsModel *>(sourceModel());
    for (std::size_t i = 0; i < attempts->attempts().size(); ++i)
        if (filterAcceptsRow(int(i), {}))
            passing.push_back(attempts->attempts()[i]);
    return passing;
}
