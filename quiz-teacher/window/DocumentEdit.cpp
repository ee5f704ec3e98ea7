/*
 * Undo and redo put whole documents into the model, so an edit needs no inverse of its own.
 */
#include "teacher/window/DocumentEdit.h"

#include "teacher/window/QuestionListModel.h"

DocumentEdit::DocumentEdit(QuestionListModel &model, QuestionDocument after, int row,
                           const QString &text, QString mergeTag)
    : QUndoCommand(text), model_(model), before_(model.document()), after_(std::move(after)),
      row_(row), mergeTag_(std::move(mergeTag)) {}

void DocumentEdit::undo() { model_.setDocument(before_, row_); }

void DocumentEdit::redo() { model_.setDocument(after_, row_); }

bool DocumentEdit::mergeWith(const QUndoCommand *other) {
    // QUndoStack offers only commands of the same id, so the cast holds.
    const auto *edit = static_cast<const DocumentEdit *>(other);
    if (edit->mergeTag_ != mergeTag_ || &edit->model_ != &model_)
        return false;
    // before_ stays, so one undo takes back the whole run.
    after_ = edit->after_;
    return true;
}
