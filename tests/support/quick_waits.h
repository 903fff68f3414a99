#pragma once

#include "core/wait_schedule.h"

#include <chrono>

namespace zazo::test {

// The program's waits shortened, each to a value of its own so a test can tell which one ran.
// The download's silence limit stays as it is: a busy machine must not make a live transfer
// look stalled; the test of a stalled server sets its own.
inline WaitSchedule quickWaits() {
    using std::chrono::milliseconds;
    WaitSchedule waits;
    waits.dockerQuitGrace = milliseconds(40);
    waits.dockerStartGrace = milliseconds(80);
    waits.runtimesPoll = milliseconds(60);
    waits.installerExitDelay = milliseconds(50);
    return waits;
}

inline Override quickWaitsOverride() { return waitScheduleProvider.overrideWithValue(quickWaits()); }

} // namespace zazo::test
