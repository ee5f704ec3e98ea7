#pragma once

#include <QHash>
#include <QString>

// Counts requests by key in whole seconds of a clock: allow() is false once a
// key has had its limit in the current second. Each new second forgets the
// last, so memory grows with the keys of one second only.
class RateLimiter {
  public:
    explicit RateLimiter(int perSecond) : limit_(perSecond) {}

    bool allow(const QString &key, qint64 nowMs);

  private:
    int limit_;
    qint64 second_ = -1;
    QHash<QString, int> counts_;
};
