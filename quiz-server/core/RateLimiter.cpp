#include "server/RateLimiter.h"

bool RateLimiter::allow(const QString &key, qint64 nowMs) {
    const qint64 second = nowMs / 1000;
    if (second != second_) {
        second_ = second;
        counts_.clear();
    }
    int &count = counts_[key];
    if (count >= limit_)
        return false;
    ++count;
    return true;
}
