#pragma once

#include "features/simulators/data/models/simulator_runtime_model.h"
#include "features/simulators/domain/entities/simulator_runtime_deletion.h"

#include <QList>

#include <qcoro/qcorotask.h>

namespace zazo {

// Where the runtime images come from: Xcode's `xcrun simctl`.
class SimulatorRuntimeDatasource {
public:
    virtual ~SimulatorRuntimeDatasource() = default;

    // The installed runtimes, sorted; empty when the tool says nothing usable. A tool that
    // fails may raise a DefiniteFailure telling why, where the user can act on it.
    virtual QCoro::Task<QList<SimulatorRuntimeModel>> getSimulatorRuntimes() = 0;
    // Removed when the tool exited with 0; otherwise why not. Never fails.
    virtual QCoro::Task<SimulatorRuntimeDeletion> deleteSimulatorRuntime(QString identifier) = 0;
};

} // namespace zazo
