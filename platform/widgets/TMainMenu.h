#pragma once

#include <QMenuBar>

class TMenuItem;

// The form's menu bar, always inside the window (never a desktop-wide menu).
// Alt, then the arrow keys and Return, reach it from the keyboard.
class TMainMenu : public QMenuBar {
    Q_OBJECT

  public:
    explicit TMainMenu(QWidget *parent);

    // Adds an item on the bar, or at the end of the drop-down list of listOwner.
    TMenuItem *addItem(const QString &caption, bool opensList, TMenuItem *listOwner);
};
