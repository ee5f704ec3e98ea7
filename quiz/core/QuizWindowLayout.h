#pragma once

// The quiz window's design figures that tools without a window need too, in
// pixels at 96 dpi: the window's design (quiz/window Form1Design) is built on them.
namespace QuizWindowLayout {

// The question group, which holds the question as its caption and the options as
// its buttons.
constexpr int kQuestionGroupWidth = 441;

} // namespace QuizWindowLayout
