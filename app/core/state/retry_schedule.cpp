/*
 * Turns a retry's index into its wait, statelessly.
 */
#include "core/state/retry_schedule.h"

#include <algorithm>

namespace zazo {

std::chrono::milliseconds RetrySchedule::defaultDelay(int retry) {
    constexpr long long kFirst = 200;
    constexpr long long kCap = 6400;
    // Without the lower bound, a negative retry would be an undefined shift.
    const int shift = std::clamp(retry, 0, 6); // 200 << 6 is past the cap already
    return std::chrono::milliseconds(std::min(kFirst << shift, kCap));
}

} // namespace zazo
