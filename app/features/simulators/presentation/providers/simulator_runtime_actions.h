#pragma once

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

    // Removes the runtimes one after another in the given order, publishing progress on
    // simulatorDeleteProgressProvider; a failed removal does not stop the run. Afterwards
    // the selection is cleared and the runtime list and both disk holders reload. Answers how
    // many the tool did not remove, and why the first of those failed. An empty list does
    // nothing. Never throws.
    QCoro::Task<SimulatorRemovalReport> deleteRuntimes(SimulatorRuntimeList runtimes) const;

    // Starts deleteRuntimes without waiting for it, for a button's handler; `done` gets its
    // report unless `context` is gone by then.
    void startDeleteRuntimes(SimulatorRuntimeList runtimes, QObject *context = nullptr,
                             std::function<void(SimulatorRemovalReport)> done = {}) const;

private:
    Ref ref_;
};

} // namespace zazo
