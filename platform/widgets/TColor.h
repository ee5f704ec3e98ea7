#pragma once

class QColor;
class QPalette;

// The colours that the window designs name. System colours follow the Qt palette
// where a palette role means the same thing; the others have fixed classic values.
enum class TColor {
    Default,                 // the component's own colour
    BtnFace,                 // palette Button
    BtnHighlight,            // palette Light
    BtnShadow,               // palette Dark
    ActiveCaption,           // fixed: 10, 36, 106 (no palette role for a title bar)
    GradientInactiveCaption, // fixed: 192, 192, 192
    Silver,                  // fixed: 192, 192, 192
};

QColor toQColor(TColor color);

// Fixes the colours that a widget draws on a fixed background with: text and
// the face of what it holds (a radio button's circle) take the classic colours
// that go with that background, so that the designed contrast holds under a
// dark or high-contrast palette. A background that follows the palette
// changes nothing.
void setFixedColours(QPalette &palette, TColor background);
