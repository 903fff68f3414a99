#pragma once

#include "features/simulators/data/models/simulator_runtime_model.h"

#include <QList>

#include <qcoro/qcorotask.h>

namespace zazo {

// Where the runtime images come from: Xcode's `xcrun simctl`. Neither operation fails.
class SimulatorRuntimeDatasource {
public:
    virtual ~SimulatorRuntimeDatasource() = default;

    // The installed runtimes, sorted; empty when the tool is missing, fails or says nothing usable.
    virtual QCoro::Task<QList<SimulatorRuntimeModel>> getSimulatorRuntimes() = 0;
    // True when the tool exited with 0; false for any other exit or when it could not run.
    virtual QCoro::Task<bool> deleteSimulatorRuntime(QString identifier) = 0;
};

} // namespace zazo
