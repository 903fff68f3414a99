#pragma once

#include "features/dev_caches/data/datasources/dev_caches_datasource.h"

namespace zazo {

// The developer caches as the domain sees them; the implementation passes the data
// source's answers on unchanged.
class DevCachesRepository {
public:
    virtual ~DevCachesRepository() = default;

    virtual QCoro::Task<DevCacheListEntity> getDevCaches() = 0;
    virtual QCoro::Task<DevCacheSize> measure(DevCacheEntity cache, CancellationToken cancel) = 0;
    virtual QCoro::Task<ToolActivity> activity(QList<RunningProcess> processes) = 0;
    virtual QCoro::Task<CleanCommandOutcome> runCleanCommand(CleanCommand command) = 0;
    virtual QCoro::Task<bool> moveToTrash(QString path) = 0;
};

} // namespace zazo
