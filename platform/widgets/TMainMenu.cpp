/*
 * Builds a menu bar from TMenuItem objects, which the bar owns as their parent.
 */
#include "platform/widgets/TMainMenu.h"

#include "platform/widgets/TMenuItem.h"

#include <QMenu>

TMainMenu::TMainMenu(QWidget *parent) : QMenuBar(parent) { setNativeMenuBar(false); }

TMenuItem *TMainMenu::addItem(const QString &caption, bool opensList, TMenuItem *listOwner) {
    auto *item = new TMenuItem(caption, opensList, this);
    // An owner that opens no list counts as none, and the item goes on the bar.
    if (listOwner && listOwner->list())
        listOwner->list()->addAction(item->action());
    else
        addAction(item->action());
    return item;
}
