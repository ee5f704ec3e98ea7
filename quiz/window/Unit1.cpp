#include "window/Unit1.h"

#include "platform/core/CodePage.h"
#include "platform/widgets/Accessibility.h"
#include "platform/widgets/TBitBtn.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TMenuItem.h"
#include "platform/widgets/TPanel.h"
#include "platform/widgets/TRadioGroup.h"
#include "window/Form1Design.h"
#include "window/LiveNotice.h"
#include "window/QuestionPicture.h"

#include <QAccessible>
#include <QAction>
#include <QCloseEvent>

TForm1::TForm1(QWidget *parent)
    : TForm(form1Design(), parent), Panel1(control<TPanel>("Panel1")),
      Label1(control<TLabel>("Label1")), Label2(control<TLabel>("Label2")),
      Label3(control<TLabel>("Label3")), Label4(control<TLabel>("Label4")),
      Label5(control<TLabel>("Label5")), Label6(control<TLabel>("Label6")),
      Image1(control<TImage>("Image1")), BitBtn1(control<TBitBtn>("BitBtn1")),
      Button1(control<TButton>("Button1")), RadioGroup1(control<TRadioGroup>("RadioGroup1")),
      N1(control<TMenuItem>("N1")), N2(control<TMenuItem>("N2")), N3(control<TMenuItem>("N3")),
      N4(control<TMenuItem>("N4")), N5(control<TMenuItem>("N5")), N6(control<TMenuItem>("N6")),
      notice_(new LiveNotice(Panel1)), flow_(*this),
      session_(*this, flow_, Image1, BitBtn1, notice_) {
    // Between the grade and the photograph, across the panel.
    const int top = Label5->geometry().bottom() + Label5->height();
    notice_->setGeometry(Label5->x(), top, Panel1->width() - 2 * Label5->x(), Image1->y() - top);
    // Dark red on the panel's fixed silver, whatever the desktop's palette.
    QPalette colours = notice_->palette();
    colours.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    notice_->setPalette(colours);
    setObjectName(QStringLiteral("Form1"));
    BitBtn1->setOnClick([this] { BitBtn1Click(); });
    Button1->setOnClick([this] { Button1Click(); });
    N2->setOnClick([this] { N2Click(); });
    N4->setOnClick([this] { N4Click(); });
    N5->setOnClick([this] { N5Click(); });
    setAccessibleLabel(Label1, Label2);
    setAccessibleLabel(Label3, Label4);
    setAccessibleLabel(Label6, Label5);
    Image1->setAccessibleName(QStringLiteral("Зимний лес"));
}

// Once the flow has shown a question or the results (a menu command, a press,
// the end of the time), with the event loop back: then, with a reader, the
// focus goes where the news is.
void TForm1::scheduleReaderGuide() {
    if (guideScheduled_)
        return;
    guideScheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            guideScheduled_ = false;
            guideReader();
        },
        Qt::QueuedConnection);
}

// The focus goes to the options of the question just shown, or to the results
// panel, named by the results. Qt 6.4 has no call to have a text spoken, and
// its news of a changed name does not carry the name, so a reader would say
// neither the results nor the main button's new caption. Without a reader the
// focus stays where it is. The question's description says what of a picture.
void TForm1::guideReader() {
    Panel1->setAccessibleName(resultsToSpeak_ ? resultsText() : QString());
    RadioGroup1->setAccessibleDescription(session_.picture().aboutPicture());
    const bool results = resultsToSpeak_;
    resultsToSpeak_ = false;
    // While it is named by the results, Tab reaches the panel again, so that
    // they can be heard again.
    Panel1->setFocusPolicy(results && QAccessible::isActive() ? Qt::TabFocus : Qt::NoFocus);
    if (!QAccessible::isActive())
        return;
    if (results)
        Panel1->setFocus(Qt::OtherFocusReason);
    else
        RadioGroup1->focusOptions();
}

// "ВСЕ! Кол-во верных ответов 2, Кол-во неверных ответов 1, Ваша оценка 3", after
// the notice that shows with them ("Время вышло. ВСЕ! ...").
QString TForm1::resultsText() const {
    const QString results =
        QStringLiteral("%1 %2 %3, %4 %5, %6 %7")
            .arg(BitBtn1->text(), Label2->caption(), Label1->caption(), Label4->caption(),
                 Label3->caption(), Label5->caption(), Label6->caption());
    return notice_->isVisibleTo(this) ? notice_->text() + u' ' + results : results;
}

void TForm1::setGroupCaption(std::string_view text) {
    RadioGroup1->setCaption(decodeCp1251(text));
    scheduleReaderGuide();
}

void TForm1::clearOptions() { RadioGroup1->clearItems(); }

void TForm1::addOption(std::string_view text) { RadioGroup1->addItem(text); }

int TForm1::selectedOption() const { return RadioGroup1->itemIndex(); }

void TForm1::setMainButtonCaption(std::string_view text) { BitBtn1->setText(decodeCp1251(text)); }

void TForm1::setRightCountText(std::string_view text) { Label1->setCaption(decodeCp1251(text)); }

void TForm1::setWrongCountText(std::string_view text) { Label3->setCaption(decodeCp1251(text)); }

void TForm1::setGradeText(std::string_view text) { Label6->setCaption(decodeCp1251(text)); }

void TForm1::showResultsPanel() {
    Panel1->show();
    resultsToSpeak_ = true;
    scheduleReaderGuide();
}

void TForm1::closeEvent(QCloseEvent *event) {
    if (!session_.confirmEnd()) {
        event->ignore();
        return;
    }
    session_.windowClosing();
    TForm::closeEvent(event);
}

bool TForm1::focusNextPrevChild(bool next) {
    return session_.picture().moveFocus(next,
                                        [this](bool n) { return TForm::focusNextPrevChild(n); });
}

QString TForm1::subjectCaption(const TMenuItem *item) {
    return item->action()->text().remove(QLatin1Char('&'));
}
