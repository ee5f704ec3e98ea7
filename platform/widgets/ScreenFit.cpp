/*
 * Fits a window's rectangle to the screen by shrinking it first and then clamping its corner.
 */
#include "platform/widgets/ScreenFit.h"

#include <algorithm>

QRect keepInside(const QRect &outer, const QRect &available) {
    if (available.isEmpty())
        return outer;
    // Shrinking first keeps each clamp's upper bound from falling below its lower one, which
    // std::clamp requires.
    const QSize size = outer.size().boundedTo(available.size());
    const int left =
        std::clamp(outer.left(), available.left(), available.right() + 1 - size.width());
    const int top =
        std::clamp(outer.top(), available.top(), available.bottom() + 1 - size.height());
    return QRect(QPoint(left, top), size);
}
