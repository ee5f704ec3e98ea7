#pragma once

#include <QWidget>

// A caption painted on its parent's colour, sized to its text: one line, or
// wrapped within the label's width. "&" underlines the next character and "&&"
// shows one "&". The left edge never moves.
class TLabel : public QWidget {
    Q_OBJECT

  public:
    explicit TLabel(QWidget *parent);

    QString caption() const { return caption_; }
    void setCaption(const QString &caption);
    void setWordWrap(bool on);
    void setCentered(bool on);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

  private:
    int textFlags() const;
    void fitToText();

    QString caption_;
    bool wordWrap_ = false;
    bool centered_ = false;
};
