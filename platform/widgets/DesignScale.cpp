/*
 * Measures the form font's line height twice with QFontMetrics, at its design size and at the
 * given dpi, and keeps the two as a fraction by which positions and sizes are multiplied. Fonts go
 * by dpi over 96 alone.
 */
#include "platform/widgets/DesignScale.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

DesignScale::DesignScale(const QFont &formFont, double dpi) : dpi_(dpi) {
    const int before = QFontMetrics(formFont).height();
    const int after = QFontMetrics(font(formFont)).height();
    // An unusable or unchanged height leaves the fraction at 1/1, so apply() never divides by
    // zero.
    if (before > 0 && after > 0 && before != after) {
        numerator_ = after;
        denominator_ = before;
    }
}

double DesignScale::screenDpi() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96;
}

QFont DesignScale::fontAt(const QFont &designFont, double dpi) {
    QFont scaled = designFont;
    scaled.setPixelSize(
        std::max(1, static_cast<int>(std::lround(designFont.pixelSize() * dpi / 96))));
    return scaled;
}

int DesignScale::apply(int designPixels) const {
    // Widened before multiplying, so that a large coordinate cannot overflow int.
    const long long product = static_cast<long long>(designPixels) * numerator_;
    const long long half = denominator_ / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator_
                                         : -((-product + half) / denominator_));
}

QRect DesignScale::apply(const QRect &r) const {
    // Width and height are scaled by themselves, not from scaled edges, so controls of equal
    // designed size stay equal wherever they stand.
    return QRect(apply(r.left()), apply(r.top()), apply(r.width()), apply(r.height()));
}
