#pragma once

#include <chrono>

#include <qcoro/qcorotask.h>

namespace zazo {

// Resumes after at least `duration`. A coarse timer (QCoro::sleepFor's) may fire up to 5 %
// early, which a wait the user was promised, or one a test measures, must not do.
QCoro::Task<> sleepAtLeast(std::chrono::milliseconds duration);

} // namespace zazo
