#pragma once

#include <QAbstractTableModel>
#include <QJsonArray>

// The students of a lesson on the server, one row an attempt, as the server
// lists them: name, class, subject, question k of N, time left, state.
class LessonRowsModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { Student, Class, Subject, Question, TimeLeft, State, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setAttempts(const QJsonArray &attempts);
    // The server stopped answering: each row says so until the next list.
    void setLost();
    void clear();
    // The state as the server names it: answering, finished, time, closed.
    QString stateOf(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    QJsonArray attempts_;
    bool lost_ = false;
};
