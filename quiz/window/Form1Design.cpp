/*
 * Describes the quiz window as constant tables, one for the controls and one for the menu, tied
 * together with the form's own settings in one FormDesign. Nothing is created here; whoever builds
 * the window reads the tables through form1Design. Rows refer to their parent by name, and a
 * parent stands above the rows that name it. Positions in a panel count from that panel's corner:
 * BitBtn1 has left 56 although Panel1 begins at 432.
 */
#include "window/Form1Design.h"

#include "core/QuizWindowLayout.h"
#include "picture/WindowPicture.h"
#include "platform/widgets/FormDesign.h"

#include <iterator>

namespace {

namespace L = QuizWindowLayout;

// The RadioGroup1 row keeps the address of this font, as Button1 does of the next one, so both
// must live as long as the table.
const FontDesign windowFont{L::kFontHeight};
const FontDesign exitFont{16, true};

// clang-format off
const ControlDesign controls[] = {
//   name           kind                      parent     left  top  width height caption                    tab  colour / font / options
    {"Panel1",      ControlKind::Panel,       nullptr,    432,   8,  312,  464, "",                          0,  TColor::Silver},
    {"Label2",      ControlKind::Label,       "Panel1",    80,  72,  117,   13, "Кол-во верных ответов",     -1},
    {"Label3",      ControlKind::Label,       "Panel1",     8,  96,    6,   13, "0",                         -1},
    {"Label4",      ControlKind::Label,       "Panel1",    80,  96,  129,   13, "Кол-во неверных ответов",   -1},
    {"Label5",      ControlKind::Label,       "Panel1",     8, 120,   66,   13, "Ваша оценка",               -1},
    {"Label6",      ControlKind::Label,       "Panel1",    96, 120,    3,   13, "",                          -1},
    {"Label1",      ControlKind::Label,       "Panel1",     8,  72,    6,   13, "0",                         -1},
    {"Image1",      ControlKind::Image,       "Panel1",     8, 176,  L::kPictureWidth, L::kPictureHeight, nullptr,                     -1, TColor::Default, nullptr, 0, windowPictureJpeg},
    {"BitBtn1",     ControlKind::BitBtn,      "Panel1",    56,  16,  177,   41, "СТАРТ",                     0},
    {"Button1",     ControlKind::Button,      "Panel1",    80, 400,  113,   41, "выход",                     1,  TColor::Default, &exitFont},
    {"RadioGroup1", ControlKind::RadioGroup,  nullptr,    L::kQuestionGroupLeft, L::kQuestionGroupTop, L::kQuestionGroupWidth, L::kQuestionGroupHeight, "Отметьте верный ответ",     1,  TColor::GradientInactiveCaption, &windowFont},
};

// A null parent puts an item on the menu bar; N4, N5 and N6 open under N3.
const MenuItemDesign menu[] = {
//   name   parent  caption
    {"N1",  nullptr, "?"},
    {"N2",  nullptr, "Выход"},
    {"N3",  nullptr, "Предметы"},
    {"N4",  "N3",    "Информатика"},
    {"N5",  "N3",    "русский язык"},
    {"N6",  "N3",    "психология"},
};
// clang-format on

// clang-format off
const FormDesign design{
//   caption  left  top  width height colour                 font        line height
    "Form1",   185, 140,  758,  529,  TColor::ActiveCaption, windowFont, L::kLineHeight,
    controls, std::size(controls),
    menu,     std::size(menu),
};
// clang-format on

} // namespace

// The reference stays valid for the whole run, since the design and its tables are constants at
// namespace scope.
const FormDesign &form1Design() { return design; }
