/*
 * Moves the focus among sibling widgets marked by setArrowStop(), walking Qt's focus chain in the
 * arrow's direction until one can take it.
 */
#include "platform/widgets/ArrowFocus.h"

#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace {

const char *const kArrowStop = "quizArrowStop";

} // namespace

void setArrowStop(QWidget *control) { control->setProperty(kArrowStop, true); }

bool moveFocusByArrow(QWidget *from, QKeyEvent *event) {
    // Shift is not in the mask, so Shift with an arrow still moves the focus.
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    bool forward = false;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        forward = true;
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        break;
    default:
        return false;
    }
    // The focus chain is a ring over the whole window: its other widgets are passed over.
    for (QWidget *candidate = forward ? from->nextInFocusChain() : from->previousInFocusChain();
         candidate != nullptr && candidate != from;
         candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain()) {
        // An unmarked widget has no such property, which reads as false.
        if (candidate->parentWidget() == from->parentWidget() &&
            candidate->property(kArrowStop).toBool() && candidate->isVisible() &&
            candidate->isEnabled()) {
            candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            break;
        }
    }
    // The key counts as handled even when the walk came back to from without finding another stop.
    return true;
}
