/*
 * Encodes the starting captions to Windows-1251 and drops the selected index along with the
 * options.
 */
#include "RecordingQuizView.h"

#include "platform/core/CodePage.h"

#include <QString>

RecordingQuizView::RecordingQuizView()
    : caption(encodeCp1251(QString::fromUtf8("Отметьте верный ответ"))),
      button(encodeCp1251(QString::fromUtf8("СТАРТ"))) {}

void RecordingQuizView::clearOptions() {
    options.clear();
    selected = -1;
}
