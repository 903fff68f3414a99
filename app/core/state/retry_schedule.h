#pragma once

#include <chrono>
#include <functional>

namespace zazo {

// When an async holder's computation fails with a failure (not a programming fault) it is
// run again: at most maxRetries times, waiting delay(n) before retry n (n counts from 0).
// Tests replace the delay so that no test sleeps through the real schedule.
struct RetrySchedule {
    int maxRetries = 10;
    std::function<std::chrono::milliseconds(int)> delay = &defaultDelay;

    // 200 ms × 2^n, capped at 6400 ms: 200, 400, 800, 1600, 3200, 6400, 6400, …
    static std::chrono::milliseconds defaultDelay(int retry);
};

} // namespace zazo
