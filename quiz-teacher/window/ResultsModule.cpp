// The module quiz-teacher-results: the page «Результаты», which alone of the
// window needs Qt Charts and Qt Print Support, so that the program links
// neither; the window loads it when the tab first shows.
#include "teacher/window/ResultsPage.h"

extern "C" Q_DECL_EXPORT QWidget *quizTeacherResultsPage(QWidget *parent) {
    return new ResultsPage(parent);
}
