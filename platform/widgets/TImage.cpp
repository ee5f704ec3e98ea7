#include "platform/widgets/TImage.h"

#include <QPainter>

TImage::TImage(QWidget *parent) : QWidget(parent) {}

void TImage::paintEvent(QPaintEvent *) {
    if (picture_.empty())
        return;
    try {
        const QImage &bitmap = picture_.bitmap(depth());
        QPainter(this).drawImage(0, 0, bitmap);
    } catch (const std::exception &) {
        // A picture that cannot be decoded shows nothing; the window stays usable.
    }
}
