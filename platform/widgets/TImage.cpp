#include "platform/widgets/TImage.h"

#include <QPainter>

TImage::TImage(QWidget *parent) : QWidget(parent) {}

void TImage::paintEvent(QPaintEvent *) {
    if (picture_.empty())
        return;
    try {
        const QImage &bitmap = picture_.bitmap(depth());
        // Painted in the window's own 32-bit format the picture is copied as it
        // is. From the 24-bit decode Qt's painter converts it row by row on a
        // pool of threads that it starts for this, up to a millisecond at start.
        if (shown_.isNull() || shownFrom_ != bitmap.cacheKey()) {
            shown_ = bitmap.convertToFormat(QImage::Format_RGB32);
            shownFrom_ = bitmap.cacheKey();
        }
        QPainter(this).drawImage(0, 0, shown_);
    } catch (const std::exception &) {
        // A picture that cannot be decoded shows nothing; the window stays usable.
    }
}
