/*
 * Counts and sizes the user's Trash folders directly but leaves the emptying to Finder, asked
 * through osascript. measure first settles which folders to look at, then lists and sizes them one
 * after another, with the file system work on the walks pool rather than the calling thread. A
 * refused listing is noted in the contents, and empty turns a Failure into a result.
 */
#include "features/trash/data/datasources/trash_datasource_impl.h"

#include "core/async/worker.h"
#include "core/async/worker_pool.h"
#include "core/failure.h"
#include "core/fs/folder_scan.h"
#include "core/fs/home_folder.h"
#include "core/fs/volume_trash.h"
#include "core/process/process_runner.h"


#include <unistd.h>

namespace zazo {

QCoro::Task<TrashContents> TrashDatasourceImpl::measure(QStringList volumes, CancellationToken cancel) {
    QStringList folders{requiredHomeFolder() + QStringLiteral("/.Trash")};
    // A volume's Trash has one folder per user id: for user 501, /Volumes/Data gives
    // /Volumes/Data/.Trashes/501.
    const QString own = QStringLiteral("/.Trashes/") + QString::number(::geteuid());
    for (const QString &volume : volumes) {
        auto local = [volume] { return isLocalVolume(volume); };
        if (co_await runOnWorker(WorkerPool::walks(), std::move(local))) folders.append(volume + own);
    }

    TrashContents contents;
    for (const QString &folder : folders) {
        auto list = [folder] { return listFolder(folder); };
        FolderListing listing;
        try {
            // Only a DefiniteFailure counts as a refusal and lets the loop go on; another
            // exception from the listing ends measure.
            listing = co_await runOnWorker(WorkerPool::walks(), std::move(list));
        } catch (const DefiniteFailure &) {
            contents.readable = false; // privacy protection: Finder may still empty it
            continue;
        }
        if (!listing.folder) continue; // no Trash there yet
        for (const FolderEntry &item : listing.entries)
            if (item.name != QLatin1String(".DS_Store")) ++contents.items; // Finder's, not the user's
        contents.bytes += co_await folderApparentSize(folder, WorkerPool::walks(), cancel);
    }
    co_return contents;
}

QCoro::Task<TrashEmptyResult> TrashDatasourceImpl::empty() {
    const QStringList arguments{QStringLiteral("-e"), QStringLiteral("with timeout of 600 seconds"),
                                QStringLiteral("-e"), QStringLiteral("tell application \"Finder\" to empty trash"),
                                QStringLiteral("-e"), QStringLiteral("end timeout")};
    ProcessOptions options;
    options.closeStdin = true;
    try {
        // The limit here is longer than the script's 600 seconds, so a slow Finder can end in a
        // timeout error that fromOsascript recognises before the process limit is reached.
        const ProcessResult result = co_await runProcess(QStringLiteral("osascript"), arguments,
                                                         std::chrono::milliseconds(kEmptyTimeLimit), options);
        co_return TrashEmptyResult::fromOsascript(result.exitCode, result.stderrText, result.firstErrorLine());
    } catch (const Failure &failure) {
        co_return TrashEmptyResult{TrashEmptyResult::Kind::failed, failure.message()};
    }
}

} // namespace zazo
