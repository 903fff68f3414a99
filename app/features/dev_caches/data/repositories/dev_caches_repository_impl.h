/*
 * Puts the domain's repository interface in front of a data source, to which it forwards each
 * call.
 */
#pragma once

#include "features/dev_caches/data/datasources/dev_caches_datasource.h"
#include "features/dev_caches/domain/repositories/dev_caches_repository.h"

#include <memory>

namespace zazo {

class DevCachesRepositoryImpl final : public DevCachesRepository {
public:
    // The data source must not be null: the methods use it unchecked.
    explicit DevCachesRepositoryImpl(std::shared_ptr<DevCachesDatasource> datasource)
        : datasource_(std::move(datasource)) {}

    QCoro::Task<DevCacheListEntity> getDevCaches() override;
    QCoro::Task<DevCacheSize> measure(DevCacheEntity cache, CancellationToken cancel) override;
    QCoro::Task<ToolActivity> activity(QList<RunningProcess> processes) override;
    bool hasProgram(const QString &name) override;
    QCoro::Task<CleanCommandOutcome> runCleanCommand(CleanCommand command, CancellationToken stop) override;
    QCoro::Task<FileOutcome> moveToTrash(QString path) override;
    QCoro::Task<FileOutcome> makeOwnerWritable(QString path) override;

private:
    // Shared rather than owned alone, because calls still waiting hold copies and may outlive the
    // repository.
    std::shared_ptr<DevCachesDatasource> datasource_;
};

} // namespace zazo
