#pragma once

#include "features/simulators/domain/entities/simulator_runtime_entity.h"

#include <qcoro/qcorotask.h>

namespace zazo {

// The installed runtime images as the domain sees them. Neither operation fails: a listing
// that went wrong is an empty list, a deletion that went wrong is false.
class SimulatorRuntimeRepository {
public:
    virtual ~SimulatorRuntimeRepository() = default;

    virtual QCoro::Task<SimulatorRuntimeList> getSimulatorRuntimes() = 0;
    virtual QCoro::Task<bool> deleteSimulatorRuntime(QString identifier) = 0;
};

} // namespace zazo
