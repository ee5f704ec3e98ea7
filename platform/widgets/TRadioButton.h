#pragma once

#include <QAccessibleInterface>

class TRadioGroup;

// One option button of a TRadioGroup as assistive technology sees it. The group
// paints its buttons itself; this object exists only for assistive technology:
// role, text as shown, the checked, focused and focusable states, and the press
// and toggle actions, which click the button.
class TRadioButton : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    TRadioButton(TRadioGroup *group, int index);

    int index() const { return index_; }

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::RadioButton; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

  private:
    TRadioGroup *group_;
    int index_;
};
