#pragma once

#include "features/simulators/data/datasources/simulator_runtime_datasource.h"

#include <chrono>

namespace zazo {

// Runs `xcrun simctl runtime list -j` and `xcrun simctl runtime delete <identifier>`.
class SimulatorRuntimeDatasourceImpl final : public SimulatorRuntimeDatasource {
public:
    // The listing answers within a second once the simulator service runs; its first start
    // after a boot can take tens of seconds. A minute covers that and still ends a hung service.
    static constexpr std::chrono::milliseconds kListTimeLimit{std::chrono::seconds(60)};
    // Removing an image of several gigabytes unmounts and deletes it, which can take minutes
    // on a busy disk. The run removes one runtime after another, so a hung delete must not
    // hold the rest (and the page's progress panel) forever.
    static constexpr std::chrono::milliseconds kDeleteTimeLimit{std::chrono::minutes(10)};

    explicit SimulatorRuntimeDatasourceImpl(std::chrono::milliseconds listTimeLimit = kListTimeLimit,
                                            std::chrono::milliseconds deleteTimeLimit = kDeleteTimeLimit)
        : listTimeLimit_(listTimeLimit), deleteTimeLimit_(deleteTimeLimit) {}

    // A call past its limit counts like a failed one: an empty list, or false.
    QCoro::Task<QList<SimulatorRuntimeModel>> getSimulatorRuntimes() override;
    QCoro::Task<bool> deleteSimulatorRuntime(QString identifier) override;

private:
    std::chrono::milliseconds listTimeLimit_;
    std::chrono::milliseconds deleteTimeLimit_;
};

} // namespace zazo
