/*
 * Builds the form that asks for the student's data and lets it close with OK once each field shown
 * is filled. Every field is paired with a LiveNotice, hidden until accept finds the field empty.
 * The class code's field and notice exist just when the constructor is told to ask for them, and
 * are null otherwise. The getters clean up the typed text, and accept judges emptiness by the same
 * getters, so what passes the check is what the caller reads.
 */
#include "window/NameDialog.h"

#include "window/LiveNotice.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The field and, under it, the line that says it is missing.
QWidget *fieldWithNotice(QLineEdit *field, LiveNotice *notice, QWidget *parent) {
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    // Without margins the field lines up with its label in the form's row.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    layout->addWidget(notice);
    return box;
}

} // namespace

NameDialog::NameDialog(QWidget *owner, bool askCode)
    : QDialog(owner), name_(new QLineEdit(this)), class_(new QLineEdit(this)),
      nameMissing_(new LiveNotice(this)), classMissing_(new LiveNotice(this)) {
    setObjectName(QStringLiteral("NameDialog"));
    setWindowTitle(QStringLiteral("Ученик"));
    setModal(true);
    name_->setObjectName(QStringLiteral("StudentName"));
    class_->setObjectName(QStringLiteral("StudentClass"));
    nameMissing_->setObjectName(QStringLiteral("StudentNameMissing"));
    classMissing_->setObjectName(QStringLiteral("StudentClassMissing"));
    for (QLineEdit *edit : {name_, class_})
        edit->setMaxLength(kMaxLength);
    name_->setAccessibleName(QStringLiteral("Фамилия и имя"));
    class_->setAccessibleName(QStringLiteral("Класс"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Фамилия и имя:"), fieldWithNotice(name_, nameMissing_, this));
    form->addRow(QStringLiteral("&Класс:"), fieldWithNotice(class_, classMissing_, this));
    if (askCode) {
        code_ = new QLineEdit(this);
        codeMissing_ = new LiveNotice(this);
        code_->setObjectName(QStringLiteral("ClassCode"));
        codeMissing_->setObjectName(QStringLiteral("ClassCodeMissing"));
        code_->setMaxLength(kMaxLength);
        code_->setAccessibleName(QStringLiteral("Код класса"));
        form->addRow(QStringLiteral("К&од класса:"), fieldWithNotice(code_, codeMissing_, this));
    }
    // The order must match the rows added above. Without the code the form has two rows, so the
    // loop stops before the null third entry. The buddy is set by hand because each row holds a
    // wrapping box, and the label's Alt key has to lead to the line edit inside it.
    QLineEdit *const fields[] = {name_, class_, code_};
    for (int row = 0; row < form->rowCount(); ++row)
        if (auto *label =
                qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget()))
            label->setBuddy(fields[row]);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("OK"));
    ok->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    // OK goes to the accept below, which may keep the dialog open; Cancel closes it without a
    // check.
    connect(buttons, &QDialogButtonBox::accepted, this, &NameDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    auto *prompt = new QLabel(QStringLiteral("Перед началом теста введите свои данные."), this);
    layout->addWidget(prompt);
    layout->addLayout(form);
    layout->addWidget(buttons);
    name_->setFocus();
}

QString NameDialog::student() const { return name_->text().trimmed(); }

QString NameDialog::className() const { return class_->text().trimmed(); }

// Spaces are dropped inside the code as well as at its ends, so "12 34" gives "1234". When no code
// was asked the result is an empty string.
QString NameDialog::classCode() const {
    return code_ != nullptr ? code_->text().remove(QLatin1Char(' ')) : QString();
}

void NameDialog::accept() {
    const struct {
        QLineEdit *field;
        LiveNotice *notice;
        bool empty;
        const char16_t *missing;
    } fields[] = {
        {name_, nameMissing_, student().isEmpty(), u"Введите фамилию и имя."},
        {class_, classMissing_, className().isEmpty(), u"Введите класс."},
        {code_, codeMissing_, classCode().isEmpty(), u"Введите код класса."},
    };
    QLineEdit *first = nullptr;
    // The loop does not stop at the first empty field: each one gets its notice, and a field
    // filled in since the last press has its notice and description cleared by the empty text.
    // Focus goes to the topmost empty field.
    for (const auto &row : fields) {
        // No code was asked, so there is nothing to require.
        if (row.field == nullptr)
            continue;
        const QString missing = row.empty ? QString::fromUtf16(row.missing) : QString();
        row.field->setAccessibleDescription(missing);
        row.notice->announce(missing);
        if (row.empty && first == nullptr)
            first = row.field;
    }
    if (first != nullptr) {
        first->setFocus(Qt::OtherFocusReason);
        return;
    }
    QDialog::accept();
}
