#pragma once

#include "platform/widgets/TColor.h"

#include <cstddef>
#include <string_view>

class QFont;

// A window's design as data: the form's settings, its controls in creation order
// and its menu, read top to bottom like a design table. Sizes are pixels at 96 dpi;
// texts are UTF-8.

struct FontDesign {
    int height; // character height in pixels at 96 dpi
    bool bold = false;
    bool italic = false;
};

// "MS Sans Serif" at the designed pixel height, or a sans-serif font at the same
// pixel height where that family is missing.
QFont toQFont(const FontDesign &font);

enum class ControlKind { Panel, Label, BitBtn, Button, RadioGroup, Image, Edit };

enum ControlOption : unsigned {
    WordWrap = 1,    // a label wraps its caption at word boundaries within its width
    AlignCenter = 2, // a label centres each line
};

struct ControlDesign {
    const char *name;
    ControlKind kind;
    const char *parent; // nullptr: the form
    int left, top, width, height;
    const char *caption; // caption or text at start
    int tabOrder;        // place in the parent's tab order; -1 for none
    TColor color = TColor::Default;
    const FontDesign *font = nullptr; // nullptr: the form's font
    unsigned options = 0;
    std::string_view (*picture)() = nullptr; // JPEG bytes of a TImage
};

struct MenuItemDesign {
    const char *name;
    const char *parent; // nullptr: on the menu bar
    const char *caption;
};

struct FormDesign {
    const char *caption;
    int left, top, width, height; // the outer frame
    TColor color;
    FontDesign font;
    int textHeight; // the font's line height at 96 dpi
    const ControlDesign *controls;
    std::size_t controlCount;
    const MenuItemDesign *menu = nullptr;
    std::size_t menuCount = 0;
};
