#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the event loop on SIGTERM or SIGINT: the handler only writes to a pipe,
// and the loop reads it, so that the program ends through its normal path.
class QuitOnSignal : public QObject {
    Q_OBJECT

  public:
    explicit QuitOnSignal(QObject *parent);

  signals:
    void signalled(int number);

  private:
    QSocketNotifier *notifier_;
};
