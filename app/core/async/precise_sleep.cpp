/*
 * Suspends the caller on a one-shot precise timer kept in the coroutine's frame until it fires.
 */
#include "core/async/precise_sleep.h"

#include <QTimer>

#include <qcoro/qcorotimer.h>

namespace zazo {

QCoro::Task<> sleepAtLeast(std::chrono::milliseconds duration) {
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(duration);
    co_await timer; // awaits its timeout
}

} // namespace zazo
