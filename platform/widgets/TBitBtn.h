#pragma once

#include "platform/widgets/TButton.h"

// A push button that draws its own face: the caption centred on one line, cut at
// the button's edges, without a picture.
class TBitBtn : public TButton {
    Q_OBJECT

  public:
    explicit TBitBtn(QWidget *parent);

  protected:
    void paintEvent(QPaintEvent *event) override;
};
