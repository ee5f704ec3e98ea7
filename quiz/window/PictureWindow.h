#pragma once

#include <QDialog>

class QImage;

// A question's picture magnified to fit the screen, or at its full size,
// scrolled, when larger than the screen.
class PictureWindow : public QDialog {
    Q_OBJECT

  public:
    PictureWindow(const QImage &image, const QString &title, QWidget *owner);
};
