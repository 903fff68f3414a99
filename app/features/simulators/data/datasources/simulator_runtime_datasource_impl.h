#pragma once

#include "features/simulators/data/datasources/simulator_runtime_datasource.h"

#include <QString>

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

    // `applicationsFolder` is where Xcode.app is looked for; tests point it elsewhere.
    explicit SimulatorRuntimeDatasourceImpl(std::chrono::milliseconds listTimeLimit = kListTimeLimit,
                                            std::chrono::milliseconds deleteTimeLimit = kDeleteTimeLimit,
                                            QString applicationsFolder = QStringLiteral("/Applications"))
        : listTimeLimit_(listTimeLimit), deleteTimeLimit_(deleteTimeLimit),
          applicationsFolder_(std::move(applicationsFolder)) {}

    // A listing that fails (cannot start, exits non-zero, runs past its limit) raises a
    // DefiniteFailure naming the command and what it said, when Xcode is installed: then the
    // user can mend it, and an empty list would hide runtimes that are there. Without Xcode
    // the same failure is the truth of an empty list (the Command Line Tools alone answer
    // exit 72), and it gives one. A delete past its limit counts like a failed one.
    QCoro::Task<QList<SimulatorRuntimeModel>> getSimulatorRuntimes() override;
    QCoro::Task<SimulatorRuntimeDeletion> deleteSimulatorRuntime(QString identifier) override;

private:
    std::chrono::milliseconds listTimeLimit_;
    std::chrono::milliseconds deleteTimeLimit_;
    QString applicationsFolder_;
};

} // namespace zazo
