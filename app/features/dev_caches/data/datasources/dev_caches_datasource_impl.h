#pragma once

#include "features/dev_caches/data/datasources/dev_caches_datasource.h"

#include <chrono>

namespace zazo {

// Listings run on the file-operation pool (they are short and must not wait behind walks),
// walks on the walk pool; tools through the process runner with time limits. Each listing
// asks the tools that are found where they keep their caches, all at once.
class DevCachesDatasourceImpl final : public DevCachesDatasource {
public:
    QCoro::Task<DevCacheListEntity> findCaches() override;
    QCoro::Task<DevCacheSize> measure(DevCacheEntity cache, CancellationToken cancel) override;
    QCoro::Task<ToolActivity> activity(QList<RunningProcess> processes) override;
    bool hasProgram(const QString &name) override;
    QCoro::Task<CleanCommandOutcome> runCleanCommand(CleanCommand command, CancellationToken stop) override;
    QCoro::Task<FileOutcome> moveToTrash(QString path) override;
    QCoro::Task<FileOutcome> makeOwnerWritable(QString path) override;

    static constexpr std::chrono::seconds kSimulatorListLimit{60};
    // For a tool's answer to where its cache is; a slower one is not waited for.
    static constexpr std::chrono::seconds kLocationLimit{10};
    static constexpr std::chrono::minutes kCleanLimit{10};
    static constexpr std::chrono::seconds kProcessCheckLimit{10};
};

} // namespace zazo
