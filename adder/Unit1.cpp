#include "adder/Unit1.h"

#include "adder/Form1Design.h"
#include "adder/NumberText.h"
#include "platform/core/CodePage.h"
#include "platform/widgets/Accessibility.h"
#include "platform/widgets/TButton.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TPanel.h"

#include <QAccessible>

TForm1::TForm1(QWidget *parent)
    : TForm(form1Design(), parent), Label1(control<TLabel>("Label1")),
      Label2(control<TLabel>("Label2")), Button1(control<TButton>("Button1")),
      Edit1(control<TEdit>("Edit1")), Edit2(control<TEdit>("Edit2")),
      Panel1(control<TPanel>("Panel1")) {
    setObjectName(QStringLiteral("Form1"));
    Button1->setOnClick([this] { Button1Click(); });
    Edit1->setAccessibleName(QStringLiteral("Первое число"));
    Edit2->setAccessibleName(QStringLiteral("Второе число"));
    setAccessibleLabel(Panel1, Label2);
}

// The edit boxes hold Unicode; the arithmetic reads single-byte Windows-1251 text.
void TForm1::Button1Click() {
    Panel1->setCaption(
        decodeCp1251(SumText(encodeCp1251(Edit1->text()), encodeCp1251(Edit2->text()))));
    // With a reader the focus goes to the sum, so that it is spoken: Qt 6.4 has no
    // call to have a text spoken, and its news of a changed name lacks the name.
    if (QAccessible::isActive())
        Panel1->setFocus(Qt::OtherFocusReason);
}
