#pragma once

#include "features/simulators/domain/entities/simulator_runtime_deletion.h"
#include "features/simulators/domain/entities/simulator_runtime_entity.h"

#include <qcoro/qcorotask.h>

namespace zazo {

// The installed runtime images as the domain sees them. A deletion never fails (it tells why
// it did not remove); a listing passes on the data source's definite failures.
class SimulatorRuntimeRepository {
public:
    virtual ~SimulatorRuntimeRepository() = default;

    virtual QCoro::Task<SimulatorRuntimeList> getSimulatorRuntimes() = 0;
    virtual QCoro::Task<SimulatorRuntimeDeletion> deleteSimulatorRuntime(QString identifier) = 0;
};

} // namespace zazo
