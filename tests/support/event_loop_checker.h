#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace zazo::test {

// The longest loop gap a test accepts: ten times the 50 ms the program allows itself, so a
// busy CI machine cannot fail a test that proves the loop kept turning. The figure itself is
// printed by bench/bench_responsiveness, which judges nothing.
inline constexpr qint64 kStallBoundMs = 500;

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
