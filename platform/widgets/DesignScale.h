#pragma once

#include <QFont>
#include <QRect>

// The two-step scaling of a design made at 96 dpi: fonts by the screen's
// resolution over 96; then, when the form font's line height changes, every
// position and size by the new line height over the old one. The old line height
// is that of the same font at 96 dpi, not the design's figure, so that a fallback
// font with other metrics still gives exactly the designed pixels at 96 dpi.
class DesignScale {
  public:
    // The design as it is: 96 dpi, nothing scaled.
    DesignScale() = default;
    DesignScale(const QFont &formFont, double dpi);

    // The logical resolution of the primary screen, 96 where there is none.
    static double screenDpi();

    // A design font at the given resolution: its pixel size times dpi over 96.
    static QFont fontAt(const QFont &designFont, double dpi);
    QFont font(const QFont &designFont) const { return fontAt(designFont, dpi_); }
    // Rounds halves away from zero: 13 * 15 / 13 -> 15, -8 * 3 / 2 -> -12.
    int apply(int designPixels) const;
    QRect apply(const QRect &designRect) const;

  private:
    double dpi_ = 96;
    int numerator_ = 1;
    int denominator_ = 1;
};
