#pragma once

#include "core/async/cancellation_token.h"
#include "core/file_outcome.h"
#include "features/dev_caches/domain/entities/clean_command_outcome.h"
#include "features/dev_caches/domain/entities/dev_cache_entity.h"

#include <qcoro/qcorotask.h>

namespace zazo {

// The developer caches as the domain sees them; the implementation passes the data
// source's answers on unchanged.
class DevCachesRepository {
public:
    virtual ~DevCachesRepository() = default;

    virtual QCoro::Task<DevCacheListEntity> getDevCaches() = 0;
    virtual QCoro::Task<DevCacheSize> measure(DevCacheEntity cache, CancellationToken cancel) = 0;
    virtual QCoro::Task<ToolActivity> activity(QList<RunningProcess> processes) = 0;
    virtual bool hasProgram(const QString &name) = 0;
    virtual QCoro::Task<CleanCommandOutcome> runCleanCommand(CleanCommand command, CancellationToken stop) = 0;
    virtual QCoro::Task<FileOutcome> moveToTrash(QString path) = 0;
    virtual QCoro::Task<FileOutcome> makeOwnerWritable(QString path) = 0;
};

} // namespace zazo
