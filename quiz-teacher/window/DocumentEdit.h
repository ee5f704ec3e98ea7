#pragma once

#include "teacher/core/QuestionDocument.h"

#include <QUndoCommand>

class QuestionListModel;

// One edit of a question file: the document before and after it. Typing in
// one field of one question makes one edit, however many keys it takes.
class DocumentEdit : public QUndoCommand {
  public:
    // mergeTag: edits with the same tag, one after the other, merge; empty for none.
    DocumentEdit(QuestionListModel &model, QuestionDocument after, int row, const QString &text,
                 QString mergeTag = {});

    void undo() override;
    void redo() override;
    int id() const override { return mergeTag_.isEmpty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand *other) override;

  private:
    QuestionListModel &model_;
    QuestionDocument before_;
    QuestionDocument after_;
    int row_;
    QString mergeTag_;
};
