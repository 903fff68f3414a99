#pragma once

#include "features/dev_caches/domain/repositories/dev_caches_repository.h"

#include <memory>

namespace zazo {

class DevCachesRepositoryImpl final : public DevCachesRepository {
public:
    explicit DevCachesRepositoryImpl(std::shared_ptr<DevCachesDatasource> datasource)
        : datasource_(std::move(datasource)) {}

    QCoro::Task<DevCacheListEntity> getDevCaches() override;
    QCoro::Task<DevCacheSize> measure(DevCacheEntity cache, CancellationToken cancel) override;
    QCoro::Task<ToolActivity> activity(QList<RunningProcess> processes) override;
    QCoro::Task<CleanCommandOutcome> runCleanCommand(CleanCommand command) override;
    QCoro::Task<bool> moveToTrash(QString path) override;

private:
    std::shared_ptr<DevCachesDatasource> datasource_;
};

} // namespace zazo
