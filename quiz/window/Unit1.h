/*
 * Ties the quiz's widgets to its logic: clicks go to the session with what they mean, and texts
 * come back through the QuizView overrides that this same window implements. The flow and the
 * session are held by value, so both live exactly as long as the window.
 */
#pragma once

#include "core/QuizFlow.h"
#include "core/QuizView.h"
#include "platform/widgets/TForm.h"
#include "window/ClassroomSession.h"

class LiveNotice;
class TBitBtn;
class TButton;
class TImage;
class TLabel;
class TMainMenu;
class TMenuItem;
class TPanel;
class TRadioGroup;

// The quiz window. Its handlers route the menu and the main button to the quiz
// flow and close the window on the two exit commands; the flow reads and writes
// the window through the eight view elements.
class TForm1 : public TForm, public QuizView {
    Q_OBJECT

  public:
    explicit TForm1(QWidget *parent = nullptr);

    TPanel *Panel1;
    TLabel *Label1;
    TLabel *Label2;
    TLabel *Label3;
    TLabel *Label4;
    TLabel *Label5;
    TLabel *Label6;
    TImage *Image1;
    TBitBtn *BitBtn1;
    TButton *Button1;
    TRadioGroup *RadioGroup1;
    TMenuItem *N1;
    TMenuItem *N2;
    TMenuItem *N3;
    TMenuItem *N4;
    TMenuItem *N5;
    TMenuItem *N6;

    void BitBtn1Click() { session_.pressMainButton(); }
    // The item's caption travels with the subject, so each handler must name its own menu item in
    // both places.
    void N4Click() { session_.chooseSubject(QuizFlow::Subject::Informatics, subjectCaption(N4)); }
    void N5Click() { session_.chooseSubject(QuizFlow::Subject::Russian, subjectCaption(N5)); }
    // close() sends a close event, so this command passes through closeEvent() as the title bar's
    // button does.
    void N2Click() { close(); }
    void Button1Click() { close(); }

    // QuizView
    void setGroupCaption(std::string_view text) override;
    void clearOptions() override;
    void addOption(std::string_view text) override;
    int selectedOption() const override;
    void setMainButtonCaption(std::string_view text) override;
    void setRightCountText(std::string_view text) override;
    void setWrongCountText(std::string_view text) override;
    void setGradeText(std::string_view text) override;
    void showResultsPanel() override;

    const ClassroomSession &session() const { return session_; }

  protected:
    void closeEvent(QCloseEvent *event) override;
    // Qt calls this for Tab and Shift+Tab; next is false when going backwards.
    bool focusNextPrevChild(bool next) override;

  private:
    static QString subjectCaption(const TMenuItem *item);
    void scheduleReaderGuide();
    void guideReader();
    QString resultsText() const;

    LiveNotice *notice_;
    // Members are built in this order and destroyed in reverse: session_ starts after flow_ and is
    // gone before it.
    QuizFlow flow_;
    ClassroomSession session_;
    bool guideScheduled_ = false;
    bool resultsToSpeak_ = false;
};
