#pragma once

#include "core/state/ref.h"
#include "features/simulators/domain/entities/simulator_runtime_entity.h"

#include <qcoro/qcorotask.h>

namespace zazo {

// Removes runtimes through the state container it was built with.
class SimulatorRuntimeActions {
public:
    explicit SimulatorRuntimeActions(Ref ref) : ref_(std::move(ref)) {}

    // Removes the runtimes one after another in the given order, publishing progress on
    // simulatorDeleteProgressProvider; a failed removal does not stop the run. Afterwards
    // the selection is cleared and the runtime list and both disk holders reload. An empty
    // list does nothing. Never throws.
    QCoro::Task<> deleteRuntimes(SimulatorRuntimeList runtimes) const;

    // Starts deleteRuntimes without waiting for it, for a button's handler.
    void startDeleteRuntimes(SimulatorRuntimeList runtimes) const;

private:
    Ref ref_;
};

} // namespace zazo
