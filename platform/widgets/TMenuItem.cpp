/*
 * Puts a drop-down list's own action or a plain command action behind one pointer; only the
 * command action is connected to the handler.
 */
#include "platform/widgets/TMenuItem.h"

#include "platform/widgets/Application.h"

#include <QAction>
#include <QMenu>

TMenuItem::TMenuItem(const QString &caption, bool opensList, QWidget *menuParent)
    : QObject(menuParent) {
    if (opensList) {
        list_ = new QMenu(caption, menuParent);
        action_ = list_->menuAction();
    } else {
        action_ = new QAction(caption, this);
        connect(action_, &QAction::triggered, this, [this] {
            // The handler is looked up at each choice, so one set later still takes effect.
            if (onClick_)
                TApplication::run(onClick_);
        });
    }
}

void TMenuItem::setOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }
