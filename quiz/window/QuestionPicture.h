#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <set>

// A question's picture in the photograph's place: a file in the question folder
// named after the question file's stem and the question's number in the file
// ("1-3.jpg" or "1-3.png" for the third question of "1.dat"), scaled to fit the
// box with its proportions kept, never enlarged, and decoded at about that
// size. A click, or Enter or Space on it, opens it in a window of its own, as
// large as the screen allows, one such window at a time. Covers the photograph only
// while a question with a readable picture shows; a picture that cannot be read
// leaves the photograph, with a warning once per picture. While it shows, the
// picture is a stop of the window's tab order, right after the control before.
// To assistive technology it is an image, beside the photograph rather than in
// it, named and described by its description (PictureDescription), or named
// "рисунок без описания" without one.
class QuestionPicture : public QWidget {
    Q_OBJECT

  public:
    // Covers box, a sibling of it.
    QuestionPicture(QWidget *box, QWidget *before);

    // What the question says of its picture: "Рисунок: " and the description,
    // "Рисунок без описания", or nothing while no picture shows.
    QString aboutPicture() const;

    // Tab (next) or Shift+Tab in the window: moves the focus to, from or past
    // the picture where it is the stop; moveOn moves it by the window's own
    // order. Returns whether the focus moved.
    bool moveFocus(bool next, const std::function<bool(bool)> &moveOn);

    // Shows the picture of question number of the question file fileName, or
    // the photograph when it has none (number 0: no question showing).
    void showFor(const QString &fileName, int number);

    // The picture file of a question, empty when there is none:
    //   pictureFile("1.dat", 3) -> "1-3.jpg" when that file exists, else "1-3.png" if it does
    static QString pictureFile(const QString &fileName, int number);
    // Reads a JPEG with the project's decoder, a PNG with Qt's reader, for a
    // place of size shown (any size when empty): a picture larger than shown is
    // decoded at about that size, not whole. A null image and the reason when
    // it cannot, or when the file or the picture is larger than PictureLimits.
    static QImage readPicture(const QString &path, QString &reason, int displayDepth,
                              QSize shown = QSize());

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void openFullSize();
    void showNone();

    QWidget *box_;
    QWidget *before_;
    QString path_;
    QImage image_;
    QString description_;
    QPointer<QWidget> viewer_;
    std::set<QString> warned_;
};
