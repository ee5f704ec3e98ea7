#include "window/NameDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NameDialog::NameDialog(QWidget *owner)
    : QDialog(owner), name_(new QLineEdit(this)), class_(new QLineEdit(this)), ok_(nullptr) {
    setObjectName(QStringLiteral("NameDialog"));
    setWindowTitle(QStringLiteral("Ученик"));
    setModal(true);
    name_->setObjectName(QStringLiteral("StudentName"));
    class_->setObjectName(QStringLiteral("StudentClass"));
    for (QLineEdit *edit : {name_, class_}) {
        edit->setMaxLength(kMaxLength);
        connect(edit, &QLineEdit::textChanged, this, &NameDialog::updateOk);
    }
    name_->setAccessibleName(QStringLiteral("Фамилия и имя"));
    class_->setAccessibleName(QStringLiteral("Класс"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Фамилия и имя:"), name_);
    form->addRow(QStringLiteral("&Класс:"), class_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("OK"));
    ok_->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    auto *prompt = new QLabel(QStringLiteral("Перед началом теста введите свои данные."), this);
    layout->addWidget(prompt);
    layout->addLayout(form);
    layout->addWidget(buttons);
    updateOk();
    name_->setFocus();
}

QString NameDialog::student() const { return name_->text().trimmed(); }

QString NameDialog::className() const { return class_->text().trimmed(); }

void NameDialog::updateOk() { ok_->setEnabled(!student().isEmpty() && !className().isEmpty()); }
