#pragma once

#include "core/async/cancellation_token.h"
#include "core/file_outcome.h"
#include "features/dev_caches/domain/entities/clean_command_outcome.h"
#include "features/dev_caches/domain/entities/dev_cache_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace zazo {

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
    // Whether the program `name` is found now, on the search path or in a standard tool folder.
    virtual bool hasProgram(const QString &name) = 0;
    // Runs the command when its program is found, in HOME with standard input closed and the
    // command's own variables added; `notFound` otherwise, without running anything. Once
    // `stop` is cancelled the command's process group is ended and the answer is `stopped`.
    virtual QCoro::Task<CleanCommandOutcome> runCleanCommand(CleanCommand command, CancellationToken stop) = 0;
    // Into HOME/.Trash, as the scanner moves entries. Never fails.
    virtual QCoro::Task<FileOutcome> moveToTrash(QString path) = 0;
    // Gives the owner write access to every folder of the tree at `path`, never following a
    // link, so that a read-only tree can be deleted from the Trash. Never fails.
    virtual QCoro::Task<FileOutcome> makeOwnerWritable(QString path) = 0;
};

} // namespace zazo
