#include "teacher/window/QuizGroupPreview.h"

#include "core/QuizWindowLayout.h"
#include "platform/core/CodePage.h"
#include "platform/widgets/ClassicStyle.h"
#include "platform/widgets/DesignScale.h"
#include "platform/widgets/DesignedControl.h"
#include "platform/widgets/FormDesign.h"
#include "platform/widgets/TRadioGroup.h"

#include <QPalette>

namespace {

namespace L = QuizWindowLayout;

const FontDesign windowFont{L::kFontHeight};

// The quiz window's question group (quiz/window Form1Design), at the top of
// the stage.
// clang-format off
const ControlDesign groupDesign{
//   name           kind                     parent   left                   top  width                   height                   caption tab  colour / font
    "RadioGroup1",  ControlKind::RadioGroup, nullptr, L::kQuestionGroupLeft, 0,   L::kQuestionGroupWidth, L::kQuestionGroupHeight, "",     -1,  TColor::GradientInactiveCaption, &windowFont};
// clang-format on

} // namespace

QuizGroupPreview::QuizGroupPreview(QWidget *parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAccessibleName(tr("The question as the quiz shows it"));
}

QuizGroupPreview::~QuizGroupPreview() = default;

void QuizGroupPreview::makeStage() {
    style_ = std::make_unique<ClassicStyle>();
    stage_ = std::make_unique<QWidget>();
    stage_->setStyle(style_.get());
    // The desktop's colours, which the quiz takes too where its design fixes
    // none: those of an active window, as a student sees the quiz, though the
    // stage is never one.
    QPalette colours = stage_->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        colours.setColor(QPalette::Inactive, QPalette::ColorRole(role),
                         colours.color(QPalette::Active, QPalette::ColorRole(role)));
    stage_->setPalette(colours);
    const DesignScale scale(toQFont(windowFont), DesignScale::screenDpi());
    group_ = static_cast<TRadioGroup *>(
        createControl(groupDesign, stage_.get(), scale, scale.apply(L::kLineHeight)));
    group_->setStyle(style_.get());
    // What of the group the window's client area shows: from its left edge on.
    stage_->resize(group_->geometry().right() + 1, group_->height());
}

void QuizGroupPreview::showQuestion(const std::string &text,
                                    const std::vector<std::string> &options) {
    if (!stage_)
        makeStage();
    group_->setCaption(decodeCp1251(text));
    group_->clearItems();
    for (const std::string &option : options)
        group_->addItem(option);
    setPixmap(stage_->grab());
    QStringList shown{group_->caption()};
    for (int i = 0; i < group_->count(); ++i)
        shown << group_->itemText(i);
    setAccessibleDescription(shown.join(u'\n'));
}
