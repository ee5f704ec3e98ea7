#pragma once

#include "platform/widgets/TForm.h"

class TButton;
class TEdit;
class TLabel;
class TPanel;

// The adder window: two edit boxes, the button that adds their numbers and the
// panel that shows the sum. An error of the sum leaves the panel as it was and
// shows the error box.
class TForm1 : public TForm {
    Q_OBJECT

  public:
    explicit TForm1(QWidget *parent = nullptr);

    TLabel *Label1;
    TLabel *Label2;
    TButton *Button1;
    TEdit *Edit1;
    TEdit *Edit2;
    TPanel *Panel1;

    void Button1Click();
};
