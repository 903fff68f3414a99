#pragma once

#include "core/state/providers.h"

#include <chrono>

namespace zazo {

// The waits a person sees the program take, in one place. The program runs on
// waitScheduleProvider's value; tests override it with short waits, so that none sleeps
// through the real ones.
struct WaitSchedule {
    // After asking Docker Desktop to quit, before measuring Docker again.
    std::chrono::milliseconds dockerQuitGrace{2000};
    // After asking Docker Desktop to start, before measuring Docker again.
    std::chrono::milliseconds dockerStartGrace{4000};
    // Between a settled runtime list that still shows a removal and the next listing.
    std::chrono::milliseconds runtimesPoll{2000};
    // Between opening a downloaded installer and ending the program.
    std::chrono::milliseconds installerExitDelay{1500};
    // A download whose server stays silent this long fails.
    std::chrono::milliseconds downloadSilenceLimit{60000};

    bool operator==(const WaitSchedule &) const = default;
};

extern const Provider<WaitSchedule> waitScheduleProvider;

} // namespace zazo
