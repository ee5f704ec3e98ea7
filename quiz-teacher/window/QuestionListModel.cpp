/*
 * Holds the question document and the findings of the last check, and turns both into table cells.
 * An edit comes in through setDocument(), which emits documentChanged() once the views know of it.
 * Findings come separately through setFindings(), so between an edit and the next check they still
 * describe the former document.
 */
#include "teacher/window/QuestionListModel.h"

#include "platform/core/CodePage.h"

#include <QBrush>
#include <QColor>

QuestionListModel::QuestionListModel(QuestionDocument document, QObject *parent)
    : QAbstractTableModel(parent), document_(std::move(document)) {}

void QuestionListModel::setDocument(const QuestionDocument &document, int row) {
    // With the count unchanged the rows are only refreshed, which keeps the view's current row; a
    // reset would lose it at every key typed.
    const bool sameRows = document.count() == document_.count();
    if (!sameRows)
        beginResetModel();
    document_ = document;
    if (sameRows) {
        // An empty table has no valid index to signal.
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    } else {
        endResetModel();
    }
    // Emitted last, so that its slots find the new rows in place.
    emit documentChanged(row);
}

void QuestionListModel::setFindings(std::vector<QuestionFinding> findings) {
    findings_ = std::move(findings);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

std::vector<QuestionFinding> QuestionListModel::findingsOf(int row) const {
    std::vector<QuestionFinding> found;
    for (const QuestionFinding &finding : findings_)
        if (finding.question == row)
            found.push_back(finding);
    return found;
}

int QuestionListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(document_.count());
}

int QuestionListModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant QuestionListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Question &question = document_.question(std::size_t(index.row()));
    const std::vector<QuestionFinding> found = findingsOf(index.row());
    bool error = false;
    for (const QuestionFinding &finding : found)
        error = error || finding.severity == Report::Severity::Error;
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case Number:
            return index.row() + 1;
        case Text:
            return decodeCp1251(question.text);
        case RightOption:
            // right counts from 1, and 0 means none. With right 2 the cell shows options[1] after
            // "2. "; a number past the options reads as none too.
            if (question.right < 1 || std::size_t(question.right) > question.options.size())
                return tr("none");
            return QStringLiteral("%1. %2")
                .arg(question.right)
                .arg(decodeCp1251(question.options[std::size_t(question.right - 1)]));
        case Findings:
            if (found.empty())
                return {};
            // One finding shows as it is. Of three, the cell shows the first with "(and 2 more)",
            // and the tooltip the first alone.
            return role == Qt::ToolTipRole || found.size() == 1
                       ? found.front().text
                       : tr("%1 (and %n more)", nullptr, int(found.size() - 1))
                             .arg(found.front().text);
        }
    }
    // One error among the findings gives the whole row the error tint.
    if (role == Qt::BackgroundRole && !found.empty())
        return QBrush(error ? QColor(255, 205, 205) : QColor(255, 240, 170));
    // Both tints are light, and a dark desktop palette would put light text on them.
    if (role == Qt::ForegroundRole && !found.empty())
        return QBrush(Qt::black);
    return {};
}

QVariant QuestionListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Number:
        return tr("No.");
    case Text:
        return tr("Question");
    case RightOption:
        return tr("Right option");
    case Findings:
        return tr("Check");
    }
    return {};
}
