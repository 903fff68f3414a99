#pragma once

#include "core/state/provider_container.h"

#include <chrono>

namespace zazo::test {

// Failures reach the error state at once: no retry, no delay.
inline RetrySchedule noRetrySchedule() {
    return RetrySchedule{0, [](int) { return std::chrono::milliseconds(0); }};
}

inline void noRetries(ProviderContainer &container) { container.setRetrySchedule(noRetrySchedule()); }

} // namespace zazo::test
