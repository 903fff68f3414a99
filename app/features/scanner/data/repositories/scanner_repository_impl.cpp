#include "features/scanner/data/repositories/scanner_repository_impl.h"

namespace zazo {

// The coroutines hold their own reference to the data source, so a repository replaced
// while a scan runs does not pull it away from under the scan.

ScannerRepositoryImpl::ScannerRepositoryImpl(std::shared_ptr<ScannerDatasource> datasource)
    : datasource_(std::move(datasource)) {}

namespace {

// Each list is the scan of one folder whose path the data source looks up first; a failed
// lookup (no HOME) passes through unchanged.
QCoro::Task<ScannerItemList> scanFolderAt(std::shared_ptr<ScannerDatasource> source,
                                          QCoro::Task<QString> (ScannerDatasource::*lookup)(), CancellationToken cancel) {
    const QString path = co_await ((*source).*lookup)();
    co_return co_await source->scanDirectory(path, cancel);
}

} // namespace

QCoro::Task<ScannerItemList> ScannerRepositoryImpl::getCacheItems(CancellationToken cancel) {
    return scanFolderAt(datasource_, &ScannerDatasource::getUserCachePath, std::move(cancel));
}

QCoro::Task<ScannerItemList> ScannerRepositoryImpl::getLogItems(CancellationToken cancel) {
    return scanFolderAt(datasource_, &ScannerDatasource::getUserLogsPath, std::move(cancel));
}

QCoro::Task<ScannerItemList> ScannerRepositoryImpl::getXcodeItems(CancellationToken cancel) {
    return scanFolderAt(datasource_, &ScannerDatasource::getXcodeDerivedDataPath, std::move(cancel));
}

QCoro::Task<ScannerItemList> ScannerRepositoryImpl::getDownloadsItems(CancellationToken cancel) {
    return scanFolderAt(datasource_, &ScannerDatasource::getDownloadsPath, std::move(cancel));
}

QCoro::Task<FileOutcome> ScannerRepositoryImpl::moveToTrash(QString path) {
    const auto source = datasource_;
    co_return co_await source->moveToTrash(path);
}

QCoro::Task<FileOutcome> ScannerRepositoryImpl::deleteItem(QString path) {
    const auto source = datasource_;
    co_return co_await source->deleteItem(path);
}

} // namespace zazo
