#pragma once

#include "platform/widgets/TJPEGImage.h"

#include <QWidget>

// A picture drawn opaque at its natural size at the top-left corner; the rest of
// the control shows its parent's colour. The picture is decoded when the control
// is first painted, so nothing of it costs time before the window shows.
class TImage : public QWidget {
    Q_OBJECT

  public:
    explicit TImage(QWidget *parent);

    TJPEGImage &picture() { return picture_; }
    const TJPEGImage &picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    TJPEGImage picture_;
};
