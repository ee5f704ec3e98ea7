/*
 * Holds the adder window's layout as constant tables, handed out by one function. TForm1 passes
 * the design to its TForm base and then looks up each control by name and type, so a name or kind
 * changed here must change in its constructor too.
 */
#include "adder/Form1Design.h"

#include "platform/widgets/FormDesign.h"

#include <iterator>

namespace {

const FontDesign windowFont{16, true, true};

// clang-format off
const ControlDesign controls[] = {
//   name       kind                 parent   left  top width height caption                                                tab  colour / font / options
    {"Label1",  ControlKind::Label,  nullptr,   40,  40,  193,   60, "введите два произвольных числа и нажмите \"Сложить\"", -1, TColor::Default, nullptr, WordWrap | AlignCenter},
    {"Label2",  ControlKind::Label,  nullptr,   40, 240,  153,   20, "результат равен",                                      -1},
    {"Button1", ControlKind::Button, nullptr,  376,  32,  145,   81, "Сложить",                                               0},
    {"Edit1",   ControlKind::Edit,   nullptr,   40, 176,  153,   28, "",                                                      1},
    {"Edit2",   ControlKind::Edit,   nullptr,  256, 176,  145,   28, "",                                                      2},
    {"Panel1",  ControlKind::Panel,  nullptr,  328, 240,  225,   49, "",                                                      3,  TColor::BtnFace},
};

// The row count comes from the array itself, six here, so a new row needs no second edit.
const FormDesign design{
//   caption  left  top  width height colour           font        line height
    "Form1",   277, 280,  651,  350,  TColor::BtnFace, windowFont, 20,
    controls, std::size(controls),
};
// clang-format on

} // namespace

// The reference is to a constant of static lifetime, so callers may keep it.
const FormDesign &form1Design() { return design; }
