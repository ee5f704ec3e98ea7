/*
 * Answers that act in a modal window as a user would, each a function that the ModalAnswers timer
 * calls with the window.
 */
#include "ModalAnswers.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

ModalAnswers::Answer pressButton(const char *caption) {
    // The pointer is captured, not the text, so the caption must live until the answer runs; a
    // string literal does.
    return [caption](QWidget *modal) {
        for (QPushButton *button : modal->findChildren<QPushButton *>())
            if (button->text() == QString::fromUtf8(caption)) {
                button->click();
                return;
            }
        ADD_FAILURE() << "no button " << caption << " in " << modal->objectName().toStdString();
    };
}

ModalAnswers::Answer giveName(const char *student, const char *className) {
    return [=](QWidget *modal) {
        modal->findChild<QLineEdit *>(QStringLiteral("StudentName"))
            ->setText(QString::fromUtf8(student));
        modal->findChild<QLineEdit *>(QStringLiteral("StudentClass"))
            ->setText(QString::fromUtf8(className));
        static_cast<QDialog *>(modal)->accept();
    };
}

void cancel(QWidget *modal) { static_cast<QDialog *>(modal)->reject(); }
