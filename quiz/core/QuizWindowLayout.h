#pragma once

// The quiz window's design figures that tools without a window need too, in
// pixels at 96 dpi: the window's design (quiz/window Form1Design) is built on them,
// and the teacher's window previews a question with them.
namespace QuizWindowLayout {

// The window's font, and its line height that the question group lays its
// buttons out by.
constexpr int kFontHeight = 11;
constexpr int kLineHeight = 13;

// The question group, which holds the question as its caption and the options as
// its buttons; it starts left of the client area, which cuts its first pixels.
constexpr int kQuestionGroupLeft = -8;
constexpr int kQuestionGroupTop = 8;
constexpr int kQuestionGroupWidth = 441;
constexpr int kQuestionGroupHeight = 465;

// The box on the results panel where a question's picture shows in place of the
// photograph, scaled down to fit it.
constexpr int kPictureWidth = 265;
constexpr int kPictureHeight = 201;

} // namespace QuizWindowLayout
