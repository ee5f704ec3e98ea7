// The module quiz-teacher-lesson: the page «Урок», which alone of the window
// needs Qt Network, so that the program does not load it as it starts; the
// window loads the module when the tab first shows.
#include "teacher/window/LessonPage.h"

extern "C" Q_DECL_EXPORT QWidget *quizTeacherLessonPage(QWidget *parent) {
    return new LessonPage(parent);
}
