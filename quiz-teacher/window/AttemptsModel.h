#pragma once

#include "core/Attempt.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <vector>

// The attempts read from a results folder, one row each, as quiz-file's
// report lists them.
class AttemptsModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { Started, Student, Class, Subject, Right, Wrong, Grade, End, ColumnCount };

    explicit AttemptsModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void setAttempts(std::vector<Attempt> attempts);
    const std::vector<Attempt> &attempts() const { return attempts_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    std::vector<Attempt> attempts_;
};

// The attempts of one class and one subject, or of all.
class AttemptsFilter : public QSortFilterProxyModel {
    Q_OBJECT

  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // An empty text lets every class, or every subject, through.
    void setClassAndSubject(const QString &className, const QString &subject);
    // The attempts that pass, in the order they started.
    std::vector<Attempt> passing() const;

  protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override;

  private:
    QString class_;
    QString subject_;
};
