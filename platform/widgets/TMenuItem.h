#pragma once

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QWidget;

// One command of a menu. An item that opens a drop-down list holds its QMenu.
// Choosing an item runs its OnClick handler under the application's error handler;
// an item without a handler does nothing.
class TMenuItem : public QObject {
    Q_OBJECT

  public:
    TMenuItem(const QString &caption, bool opensList, QWidget *menuParent);

    QAction *action() const { return action_; }
    QMenu *list() const { return list_; } // nullptr when it opens none
    void setOnClick(std::function<void()> handler);

  private:
    QAction *action_;
    QMenu *list_ = nullptr;
    std::function<void()> onClick_;
};
