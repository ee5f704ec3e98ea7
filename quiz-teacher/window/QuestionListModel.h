#pragma once

#include "teacher/core/QuestionDocument.h"
#include "teacher/core/QuestionFindings.h"

#include <QAbstractTableModel>

#include <vector>

// The questions of one question file as a table: number, text, the right
// option and what the check finds in the question. The view reads the
// document through it and changes it only by DocumentEdit commands.
class QuestionListModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { Number, Text, RightOption, Findings, ColumnCount };

    explicit QuestionListModel(QuestionDocument document, QObject *parent = nullptr);

    const QuestionDocument &document() const { return document_; }
    // Puts document in place; row is the question the change is about.
    void setDocument(const QuestionDocument &document, int row);
    void setFindings(std::vector<QuestionFinding> findings);
    const std::vector<QuestionFinding> &findings() const { return findings_; }
    // The findings about question row; row -1: those about the whole file.
    std::vector<QuestionFinding> findingsOf(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  signals:
    void documentChanged(int row);

  private:
    QuestionDocument document_;
    std::vector<QuestionFinding> findings_;
};
