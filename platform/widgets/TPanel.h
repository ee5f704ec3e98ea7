#pragma once

#include <QWidget>

// A raised panel with a bevel of one pixel and its caption centred on one line
// inside the bevel, cut off at both sides when it is wider than that. It takes
// the focus only when it is given it (the arrow keys move it on).
class TPanel : public QWidget {
    Q_OBJECT

  public:
    explicit TPanel(QWidget *parent);

    QString caption() const { return caption_; }
    void setCaption(const QString &caption);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    QString caption_;
};
