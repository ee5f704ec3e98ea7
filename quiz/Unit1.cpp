/*
 * Binds the controls of the form's design to the quiz: the constructor looks them up by name,
 * gives the form itself to the flow as its view and routes clicks to the handlers. The flow then
 * calls back through the setters, which turn Windows-1251 bytes into QString here, while option
 * lines go on undecoded. Closing the window and moving the focus go through the session first.
 */
#include "Unit1.h"

#include "CodePage.h"
#include "Form1Design.h"
#include "QuestionPicture.h"
#include "TBitBtn.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMenuItem.h"
#include "TPanel.h"
#include "TRadioGroup.h"

#include <QAction>
#include <QCloseEvent>

// Members are initialised in the order the class declares them, not the order written here, so
// Image1 and BitBtn1 must be declared before session_, or it would be handed pointers not yet set.
TForm1::TForm1(QWidget *parent)
    : TForm(form1Design(), parent), Panel1(control<TPanel>("Panel1")),
      Label1(control<TLabel>("Label1")), Label2(control<TLabel>("Label2")),
      Label3(control<TLabel>("Label3")), Label4(control<TLabel>("Label4")),
      Label5(control<TLabel>("Label5")), Label6(control<TLabel>("Label6")),
      Image1(control<TImage>("Image1")), BitBtn1(control<TBitBtn>("BitBtn1")),
      Button1(control<TButton>("Button1")), RadioGroup1(control<TRadioGroup>("RadioGroup1")),
      N1(control<TMenuItem>("N1")), N2(control<TMenuItem>("N2")), N3(control<TMenuItem>("N3")),
      N4(control<TMenuItem>("N4")), N5(control<TMenuItem>("N5")), N6(control<TMenuItem>("N6")),
      flow_(*this), session_(*this, flow_, Image1, BitBtn1) {
    setObjectName(QStringLiteral("Form1"));
    BitBtn1->setOnClick([this] { BitBtn1Click(); });
    Button1->setOnClick([this] { Button1Click(); });
    N2->setOnClick([this] { N2Click(); });
    N4->setOnClick([this] { N4Click(); });
    N5->setOnClick([this] { N5Click(); });
}

void TForm1::setGroupCaption(std::string_view text) {
    RadioGroup1->setCaption(decodeCp1251(text));
}

void TForm1::clearOptions() { RadioGroup1->clearItems(); }

void TForm1::addOption(std::string_view text) { RadioGroup1->addItem(text); }

// The flow adds 1 before it compares with the answer line: the first option, 0, matches "1", and
// no selection must be -1, which becomes 0.
int TForm1::selectedOption() const { return RadioGroup1->itemIndex(); }

void TForm1::setMainButtonCaption(std::string_view text) { BitBtn1->setText(decodeCp1251(text)); }

void TForm1::setRightCountText(std::string_view text) { Label1->setCaption(decodeCp1251(text)); }

void TForm1::setWrongCountText(std::string_view text) { Label3->setCaption(decodeCp1251(text)); }

void TForm1::setGradeText(std::string_view text) { Label6->setCaption(decodeCp1251(text)); }

void TForm1::showResultsPanel() { Panel1->show(); }

void TForm1::closeEvent(QCloseEvent *event) {
    session_.windowClosing();
    TForm::closeEvent(event);
}

// The picture decides where the focus goes and gets the ordinary step as a callback. The call in
// it is qualified with TForm because an unqualified one would come back to this override without
// end.
bool TForm1::focusNextPrevChild(bool next) {
    return session_.picture().moveFocus(next,
                                        [this](bool n) { return TForm::focusNextPrevChild(n); });
}

// Strips the mnemonic marks from a copy of the text; the menu item keeps its own.
QString TForm1::subjectCaption(const TMenuItem *item) {
    return item->action()->text().remove(QLatin1Char('&'));
}
