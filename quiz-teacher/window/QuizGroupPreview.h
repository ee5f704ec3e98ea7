#pragma once

#include <QLabel>

#include <memory>
#include <string>
#include <vector>

class ClassicStyle;
class TRadioGroup;

// A question as the quiz's window shows it: the question group drawn by the
// quiz's own component (TRadioGroup) at the window's designed size, font,
// line height and colour, in the classic style, cut at the left where the
// window's client area cuts it. The group stands on a stage that is never
// shown, so that its keys and focus stay out of the teacher's window; the
// label shows what it draws. The stage is made for the first question shown:
// the window's font loads then.
class QuizGroupPreview : public QLabel {
    Q_OBJECT

  public:
    explicit QuizGroupPreview(QWidget *parent = nullptr);
    ~QuizGroupPreview() override;

    // The Windows-1251 question and options, as the quiz puts them in its group.
    void showQuestion(const std::string &text, const std::vector<std::string> &options);

  private:
    void makeStage();

    std::unique_ptr<ClassicStyle> style_;
    std::unique_ptr<QWidget> stage_;
    TRadioGroup *group_ = nullptr;
};
