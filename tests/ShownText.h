#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

// The text a control shows: a label's, panel's or group's caption, a button's
// caption, an edit box's text; empty for a control that shows none.
QString shownText(const QWidget *control);

// The name assistive technology reads for an object. Inline, so that a test can
// use it without building the rest of these helpers.
inline QString accessibleName(QObject *object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}
