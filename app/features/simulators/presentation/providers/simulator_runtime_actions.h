#pragma once

#include "core/batch/batch_progress.h"
#include "core/batch/batch_report.h"
#include "core/state/ref.h"
#include "features/simulators/domain/entities/simulator_runtime_deletion.h"
#include "features/simulators/domain/entities/simulator_runtime_entity.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>

namespace zazo {

// Removes runtimes through the state container it was built with.
class SimulatorRuntimeActions {
public:
    explicit SimulatorRuntimeActions(Ref ref) : ref_(std::move(ref)) {}

    // Removes the runtimes one after another in the given order as a batch run (each step
    // named after the runtime's display name), publishing progress on
    // simulatorDeleteProgressProvider; a failed removal does not stop the run, the user's
    // Stop lets the removal under way finish and starts no other. Afterwards the selection is
    // cleared and the runtime list and both disk holders reload. Answers the run's report. An
    // empty list does nothing. Never throws.
    QCoro::Task<BatchReport> deleteRuntimes(SimulatorRuntimeList runtimes) const;

    // Starts deleteRuntimes without waiting for it, for a button's handler; `done` gets its
    // report unless `context` is gone by then.
    void startDeleteRuntimes(SimulatorRuntimeList runtimes, QObject *context = nullptr,
                             std::function<void(const BatchReport &)> done = {}) const;

private:
    Ref ref_;
};

// Progress of the running runtime removal; the runtimes page's panel shows it.
extern const NotifierProvider<BatchProgressNotifier> simulatorDeleteProgressProvider;

} // namespace zazo
