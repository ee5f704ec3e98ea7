#pragma once

#include "platform/widgets/TColor.h"

class DesignScale;
class QWidget;
struct ControlDesign;

// Paints a widget's background in a design's colour, and fixes the colours it
// draws with on it (setFixedColours).
void setBackground(QWidget *widget, TColor color);

// The component of a design row, a child of parent: its caption, font, colour
// and place as designed, scaled by scale; a radio group lays out its buttons by
// lineHeight (already scaled). A form and a tool that shows one control of a
// form's design alone (a preview of it) both make their controls here, so the
// two draw alike.
QWidget *createControl(const ControlDesign &design, QWidget *parent, const DesignScale &scale,
                       int lineHeight);
