/*
 * Records when each timer tick arrives and keeps the widest spacing, counting the first from
 * construction, until stopped.
 */
#include "support/event_loop_checker.h"

namespace zazo::test {

EventLoopChecker::EventLoopChecker() {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, [this] {
        const qint64 now = clock_.elapsed();
        longestGap_ = std::max(longestGap_, now - last_);
        last_ = now;
        ++ticks_;
    });
    clock_.start();
    timer_.start();
}

} // namespace zazo::test
