#pragma once

#include "core/async/cancellation_token.h"
#include "features/dev_caches/domain/entities/dev_cache_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace zazo {

// Whether a tool is at work now; `unknown` when the process list could not be read.
enum class ToolActivity { idle, running, unknown };

// How a tool's own clean command ended.
struct CleanCommandOutcome {
    enum class Kind { notFound, succeeded, failed };
    Kind kind = Kind::notFound;
    QString error; // the first line the tool printed on standard error, when it failed

    bool operator==(const CleanCommandOutcome &) const = default;
};

// The file-system and tool side of the developer caches.
class DevCachesDatasource {
public:
    virtual ~DevCachesDatasource() = default;

    // The catalogue's caches whose folders exist, with their entries, and the simulator
    // devices whose runtime is gone (asked of simctl only when Xcode is installed). A tool
    // that is found is asked where it keeps its cache; without a usable answer its folders
    // are the catalogue's, under HOME. Fails with "HOME environment variable not found"
    // when HOME is not set.
    virtual QCoro::Task<DevCacheListEntity> findCaches() = 0;
    // One walk over the cache and its entries on the walk pool, wherever they lie; raises
    // Cancelled once `cancel` is.
    virtual QCoro::Task<DevCacheSize> measure(DevCacheEntity cache, CancellationToken cancel) = 0;
    virtual QCoro::Task<ToolActivity> activity(QList<RunningProcess> processes) = 0;
    // Runs the command when its program is found on the search path or in a standard tool
    // folder; `notFound` otherwise, without running anything.
    virtual QCoro::Task<CleanCommandOutcome> runCleanCommand(CleanCommand command) = 0;
    // Into HOME/.Trash, as the scanner moves entries. Never fails.
    virtual QCoro::Task<bool> moveToTrash(QString path) = 0;
};

} // namespace zazo
