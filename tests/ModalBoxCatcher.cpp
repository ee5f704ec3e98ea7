/*
 * Polls from the event loop, which a modal box keeps running while its caller waits, so a test
 * gets past the box without a user.
 */
#include "ModalBoxCatcher.h"

#include <QAbstractButton>
#include <QApplication>

ModalBoxCatcher::ModalBoxCatcher() {
    connect(&timer_, &QTimer::timeout, this, &ModalBoxCatcher::poll);
    timer_.start(5);
}

void ModalBoxCatcher::poll() {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    boxes_.push_back(
        {box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size()),
         box->windowModality() == Qt::ApplicationModal, box->parentWidget(), box->frameGeometry()});
    // A box without an OK button is rejected, or its caller would go on waiting.
    box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
}
