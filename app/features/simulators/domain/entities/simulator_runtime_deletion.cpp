/*
 * Condenses a batch report into a failure count, a total and one reason, and words them as a
 * single Portuguese line.
 */
#include "features/simulators/domain/entities/simulator_runtime_deletion.h"

namespace zazo {

QString SimulatorRemovalReport::text() const {
    if (failed == 0) return {};
    // firstError is joined on after arg(), so a "%1" inside the tool's message is never replaced.
    return QStringLiteral("Falha ao remover %1 de %2 runtime(s): ").arg(failed).arg(total) + firstError;
}

SimulatorRemovalReport SimulatorRemovalReport::of(const BatchReport &report) {
    SimulatorRemovalReport removal{report.failedCount(), report.finishedCount(), {}};
    // The first failed step supplies the reason; without one, firstError stays empty.
    for (const BatchReport::Step &step : report.steps) {
        if (step.outcome.end != StepOutcome::End::failed) continue;
        removal.firstError = step.outcome.reason;
        break;
    }
    return removal;
}

} // namespace zazo
