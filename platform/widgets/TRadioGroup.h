#pragma once

#include "platform/widgets/DesignScale.h"

#include <QHash>
#include <QWidget>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class QAccessibleInterface;

// A captioned group of option buttons in one column. The group paints its
// buttons itself and keeps their texts (single-byte Windows-1251 text) in one
// buffer, so a list of a million options costs its text and one offset each.
//
// Layout, with h the form's line height, n options and a group of height H:
// each button is (H - h - 5) div n high and the width of the group less 10, the
// first at top ((H - h - 5) mod n) div 2 + h + 1 and 8 from the left, the others
// below it; the caption stands 8 from the left too. The figures 5, 1, 8 and 10
// are design pixels, scaled with the form. From H - h - 4 options on the
// buttons are 0 pixels high and nothing of them shows, yet they still take the
// focus and the selection.
//
// A click selects a button and gives it the focus; the arrow keys move the focus
// round the buttons and select the one they reach; Space selects the focused one.
// Tab reaches the group whenever it has buttons, and lands on the selected one,
// or on the first without selecting it. While the group's window has the focus,
// the keys 1 to 9 select that button and give it the focus.
// "&" in the caption or an option's text marks an access key: Alt with the
// caption's key moves the focus into the group, with an option's key selects it.
class TRadioGroup : public QWidget {
    Q_OBJECT

  public:
    explicit TRadioGroup(QWidget *parent);
    ~TRadioGroup() override;

    QString caption() const { return caption_; }
    void setCaption(const QString &caption);
    // The line height of the layout formula.
    void setLineHeight(int lineHeight);
    // The form's scale, which the layout's design pixels follow.
    void setDesignScale(const DesignScale &scale);

    int count() const { return static_cast<int>(starts_.size()); }
    void clearItems();
    void addItem(std::string_view text);
    std::string_view itemBytes(int index) const;
    QString itemText(int index) const;

    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int index);
    // The button that has the keyboard focus, or -1.
    int focusedButton() const { return hasFocus() ? focusedButton_ : -1; }
    // What a click on a button does: the focus to it, and it selected.
    void clickButton(int index);
    // The focus to the selected button, or to the first; nothing without buttons.
    void focusOptions();
    QRect buttonRect(int index) const;
    int buttonAt(const QPoint &point) const;

    // The accessible interface of one option button, made on first request.
    QAccessibleInterface *accessibleButton(int index);

  protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

  private:
    int spareHeight() const;
    int buttonHeight() const;
    void focusButton(int index, Qt::FocusReason reason);
    void scheduleBatch();
    void finishBatch();
    void updateAccessKeys();
    void releaseAccessibleButtons();
    void notifyFocus();

    QString caption_;
    int lineHeight_ = 13;
    DesignScale scale_;
    std::string texts_;
    std::vector<std::size_t> starts_;
    int itemIndex_ = -1;
    int focusedButton_ = -1;
    int pressedButton_ = -1;
    int pendingFocus_ = -1;

    // Access keys: shortcut id -> option index, -1 for the caption.
    QHash<int, int> accessKeys_;
    // The digit keys: shortcut id -> option index.
    QHash<int, int> digitKeys_;
    bool batchScheduled_ = false;
    bool accessKeysChanged_ = false;
    bool optionsChanged_ = false;
    QHash<int, QAccessibleInterface *> accessibleButtons_;
};
