/*
 * Answers the questions of assistive technology about one option by asking the group each time; it
 * stores nothing but the group and an index. Text, place and state are therefore as current as the
 * group's own, and an action goes through the same clickButton() as a key press.
 */
#include "platform/widgets/TRadioButton.h"

#include "platform/widgets/Accessibility.h"
#include "platform/widgets/TRadioGroup.h"

#include <QAccessible>
#include <QWidget>

TRadioButton::TRadioButton(TRadioGroup *group, int index) : group_(group), index_(index) {}

// With 4 options, index 3 is valid and 4 is not; the methods that read an option check this first.
bool TRadioButton::isValid() const { return index_ < group_->count(); }

QWindow *TRadioButton::window() const { return group_->window()->windowHandle(); }

QAccessibleInterface *TRadioButton::parent() const {
    return QAccessible::queryAccessibleInterface(group_);
}

// The description gives the button's place, "2 из 4": Qt's bridge to AT-SPI
// carries no relation of a member to its group, from which a reader would count.
QString TRadioButton::text(QAccessible::Text kind) const {
    if (!isValid())
        return QString();
    if (kind == QAccessible::Name)
        return withoutAccessKeys(group_->itemText(index_));
    if (kind == QAccessible::Description)
        return QStringLiteral("%1 из %2").arg(index_ + 1).arg(group_->count());
    return QString();
}

QRect TRadioButton::rect() const {
    if (!isValid())
        return QRect();
    const QRect local = group_->buttonRect(index_);
    return QRect(group_->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State TRadioButton::state() const {
    QAccessible::State state;
    state.checkable = true;
    state.focusable = true;
    if (!isValid())
        return state;
    state.checked = group_->itemIndex() == index_;
    // focusedButton() is -1 while the group lacks the focus, so no option then reports it.
    state.focused = group_->focusedButton() == index_;
    // Options squeezed to a height of 0 are reported as invisible, though they can still be
    // chosen.
    state.invisible = group_->buttonRect(index_).height() == 0 || !group_->isVisible();
    state.disabled = !group_->isEnabled();
    return state;
}

// The class has two bases, and a void pointer loses the type: the cast must pick the action base's
// address before the conversion.
void *TRadioButton::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                : nullptr;
}

QStringList TRadioButton::actionNames() const { return {pressAction(), toggleAction()}; }

void TRadioButton::doAction(const QString &actionName) {
    if (isValid() && (actionName == pressAction() || actionName == toggleAction()))
        group_->clickButton(index_);
}
