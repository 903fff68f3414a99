/*
 * Implements the scanner's data source on top of the shared file-system helpers. The path getters
 * join HOME with a fixed suffix, scans and sizes go to the walk pool with the caller's
 * cancellation token, and the destructive calls report a FileOutcome.
 */
#include "features/scanner/data/datasources/scanner_datasource_impl.h"

#include "core/async/worker.h"
#include "core/failure.h"
#include "core/fs/folder_scan.h"
#include "core/fs/home_folder.h"
#include "core/fs/home_trash.h"
#include "core/fs/tree_removal.h"

namespace zazo {
namespace {

// Called inside each getter's coroutine body, so a missing HOME surfaces when the returned task is
// awaited.
QString underHome(QLatin1String suffix) { return requiredHomeFolder() + suffix; }

} // namespace

QCoro::Task<QString> ScannerDatasourceImpl::getDownloadsPath() {
    co_return underHome(QLatin1String("/Downloads"));
}

QCoro::Task<QString> ScannerDatasourceImpl::getUserCachePath() {
    co_return underHome(QLatin1String("/Library/Caches"));
}

QCoro::Task<QString> ScannerDatasourceImpl::getUserLogsPath() {
    co_return underHome(QLatin1String("/Library/Logs"));
}

QCoro::Task<QString> ScannerDatasourceImpl::getXcodeDerivedDataPath() {
    co_return underHome(QLatin1String("/Library/Developer/Xcode/DerivedData"));
}

QCoro::Task<ScannerItemList> ScannerDatasourceImpl::scanDirectory(QString path, CancellationToken cancel) {
    FolderEntryList entries = co_await scanFolder(std::move(path), WorkerPool::walks(), std::move(cancel));
    ScannerItemList items;
    items.reserve(entries.size());
    // The braces fill ScannerItemEntity by position (path, size, type, name), so its field order
    // matters here; the order of the entries is kept.
    for (FolderEntry &entry : entries)
        items.append({std::move(entry.path), entry.size, entry.isFolder ? ScannerItemType::directory : ScannerItemType::file,
                      std::move(entry.name)});
    co_return items;
}

QCoro::Task<qint64> ScannerDatasourceImpl::getDirectorySize(QString folder, CancellationToken cancel) {
    return folderApparentSize(std::move(folder), WorkerPool::walks(), std::move(cancel));
}

QCoro::Task<FileOutcome> ScannerDatasourceImpl::moveToTrash(QString path) { return moveToHomeTrash(std::move(path)); }

QCoro::Task<FileOutcome> ScannerDatasourceImpl::deleteItem(QString path) {
    // The closure carries its own copy of the path to the worker thread.
    auto remove = [path] { return removeEntry(path); };
    co_return co_await runOnWorker(std::move(remove));
}

} // namespace zazo
