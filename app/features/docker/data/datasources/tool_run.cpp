#include "features/docker/data/datasources/tool_run.h"

#include "core/failure.h"

#include <qcoro/qcorotimer.h>

namespace zazo {

QCoro::Task<std::optional<ProcessResult>> runTool(QString program, QStringList arguments,
                                                  std::chrono::milliseconds timeLimit) {
    // Starting a process holds the event loop until the child has begun to run. The
    // measurement starts several at once: each takes a turn of its own, so that their starts
    // never add up to one long stall.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    try {
        co_return co_await runProcess(std::move(program), std::move(arguments), timeLimit);
    } catch (const ProcessStartFailure &) {
        co_return std::nullopt;
    }
}

} // namespace zazo
