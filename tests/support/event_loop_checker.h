#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace zazo::test {

// Measures the longest gap between turns of the event loop while it runs: a 5 ms timer
// that should keep firing; any blocking work on the loop's thread shows up as a long gap.
class EventLoopChecker : public QObject {
public:
    EventLoopChecker();
    void stop() { timer_.stop(); }
    qint64 longestGapMs() const { return longestGap_; }
    int ticks() const { return ticks_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longestGap_ = 0;
    int ticks_ = 0;
};

} // namespace zazo::test
