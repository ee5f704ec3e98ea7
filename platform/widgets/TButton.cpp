/*
 * Brings mouse and keyboard together in the clicked signal, whose one connection runs the handler
 * if there is one.
 */
#include "platform/widgets/TButton.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/ArrowFocus.h"

#include <QKeyEvent>

TButton::TButton(QWidget *parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (onClick_)
            TApplication::run(onClick_);
    });
}

void TButton::setOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }

void TButton::keyPressEvent(QKeyEvent *event) {
    // Enter on the numeric keypad carries KeypadModifier, so that one is ignored; with Shift, Ctrl
    // or Alt the key goes on to the code below.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    if (!moveFocusByArrow(this, event))
        QPushButton::keyPressEvent(event);
}
