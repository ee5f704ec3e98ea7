/*
 * Tries qobject_cast against one widget class after another and returns the text of the first that
 * matches. The cast gives null for a null control or another class, so both fall through to the
 * empty string.
 */
#include "ShownText.h"

#include "platform/widgets/TButton.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TPanel.h"
#include "platform/widgets/TRadioGroup.h"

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
