/*
 * Shows the server's JSON list of attempts as table rows, keeping the array as it came and picking
 * fields out of it when a view asks. setAttempts() replaces the whole list and ends the lost
 * state; setLost() keeps the rows and changes just what their State column says.
 */
#include "teacher/window/LessonRowsModel.h"

#include <QJsonObject>

void LessonRowsModel::setAttempts(const QJsonArray &attempts) {
    beginResetModel();
    attempts_ = attempts;
    lost_ = false;
    endResetModel();
}

void LessonRowsModel::setLost() {
    // Further calls change nothing until setAttempts() clears the flag, so the views are told once
    // for each loss.
    if (lost_)
        return;
    lost_ = true;
    if (!attempts_.isEmpty())
        emit dataChanged(index(0, State), index(rowCount() - 1, State));
}

void LessonRowsModel::clear() { setAttempts({}); }

QString LessonRowsModel::stateOf(int row) const {
    return attempts_.at(row).toObject().value(QStringLiteral("state")).toString();
}

int LessonRowsModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(attempts_.size());
}

int LessonRowsModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LessonRowsModel::data(const QModelIndex &index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const QJsonObject attempt = attempts_.at(index.row()).toObject();
    const QString state = attempt.value(QStringLiteral("state")).toString();
    switch (index.column()) {
    case Student:
        return attempt.value(QStringLiteral("student")).toString();
    case Class:
        return attempt.value(QStringLiteral("class")).toString();
    case Subject:
        return attempt.value(QStringLiteral("subject")).toString();
    case Question:
        return tr("%1 of %2")
            .arg(attempt.value(QStringLiteral("place")).toInt())
            .arg(attempt.value(QStringLiteral("of")).toInt());
    case TimeLeft: {
        const QJsonValue left = attempt.value(QStringLiteral("seconds_left"));
        // Blank for an attempt that is not being answered, or whose seconds_left is missing or
        // null.
        if (state != QStringLiteral("answering") || !left.isDouble())
            return QString();
        const int seconds = left.toInt();
        // Minutes are not split into hours, and seconds take two digits: 4205 gives 70:05.
        return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    case State: {
        // Checked first, as the state last received may no longer hold.
        if (lost_)
            return tr("no connection");
        // An attempt with no grade gets no tail: it reads "finished" alone, and with one
        // "finished, grade 5".
        const QString grade = attempt.value(QStringLiteral("grade")).toString();
        const QString graded = grade.isEmpty() ? QString() : tr(", grade %1").arg(grade);
        if (state == QStringLiteral("answering"))
            return tr("answering");
        if (state == QStringLiteral("finished"))
            return tr("finished") + graded;
        if (state == QStringLiteral("time"))
            return tr("time is up") + graded;
        if (state == QStringLiteral("closed"))
            return tr("closed") + graded;
        // A state with no wording here is shown as the server wrote it.
        return state;
    }
    default:
        return {};
    }
}

QVariant LessonRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    switch (section) {
    case Student:
        return tr("Student");
    case Class:
        return tr("Class");
    case Subject:
        return tr("Subject");
    case Question:
        return tr("Question");
    case TimeLeft:
        return tr("Time left");
    case State:
        return tr("State");
    default:
        return {};
    }
}
