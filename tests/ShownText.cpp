/*
 * Tries the control against one class after another and asks the first that fits for its text; a
 * null pointer fits none, since qobject_cast gives null for it, and so yields an empty string.
 */
#include "ShownText.h"

#include "TButton.h"
#include "TEdit.h"
#include "TLabel.h"
#include "TPanel.h"
#include "TRadioGroup.h"

QString shownText(const QWidget *control) {
    if (auto *label = qobject_cast<const TLabel *>(control))
        return label->caption();
    if (auto *button = qobject_cast<const TButton *>(control))
        return button->text();
    if (auto *edit = qobject_cast<const TEdit *>(control))
        return edit->text();
    if (auto *panel = qobject_cast<const TPanel *>(control))
        return panel->caption();
    if (auto *group = qobject_cast<const TRadioGroup *>(control))
        return group->caption();
    return QString();
}
