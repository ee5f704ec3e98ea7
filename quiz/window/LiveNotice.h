#pragma once

#include <QLabel>

// A line of news in a window that a screen reader speaks when it comes, while
// the student goes on working: a label with the notification role, shown anew
// for each notice, so that the reader hears its "showing" change over AT-SPI
// (Qt 6.4 has no call to have a text spoken). Nothing is modal and nothing
// takes the focus.
class LiveNotice : public QLabel {
    Q_OBJECT

  public:
    explicit LiveNotice(QWidget *parent);

    // Shows text, announced to a reader; an empty text hides the notice.
    void announce(const QString &text);
};
