#pragma once

#include <QString>

class QWidget;

// The text a control shows: a label's, panel's or group's caption, a button's
// caption, an edit box's text; empty for a control that shows none.
QString shownText(const QWidget *control);
