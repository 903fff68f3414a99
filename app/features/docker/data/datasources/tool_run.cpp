/*
 * Wraps runProcess in a coroutine that turns a failed start into an empty optional and hands a
 * finished result on unjudged, exit code included.
 */
#include "features/docker/data/datasources/tool_run.h"

#include "core/failure.h"

namespace zazo {

QCoro::Task<std::optional<ProcessResult>> runTool(QString program, QStringList arguments,
                                                  std::chrono::milliseconds timeLimit) {
    try {
        co_return co_await runProcess(std::move(program), std::move(arguments), timeLimit);
    } catch (const ProcessStartFailure &) {
        co_return std::nullopt;
    }
}

} // namespace zazo
