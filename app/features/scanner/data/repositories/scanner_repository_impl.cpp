#include "features/scanner/data/repositories/scanner_repository_impl.h"

namespace zazo {

// The coroutines hold their own reference to the data source, so a repository replaced
// while a scan runs does not pull it away from under the scan.

ScannerRepositoryImpl::ScannerRepositoryImpl(std::shared_ptr<ScannerDatasource> datasource)
    : datasource_(std::move(datasource)) {}

QCoro::Task<ScannerItemList> ScannerRepositoryImpl::getCacheItems() {
    const auto source = datasource_;
    const QString path = co_await source->getUserCachePath();
    co_return co_await source->scanDirectory(path);
}

QCoro::Task<ScannerItemList> ScannerRepositoryImpl::getLogItems() {
    const auto source = datasource_;
    const QString path = co_await source->getUserLogsPath();
    co_return co_await source->scanDirectory(path);
}

QCoro::Task<ScannerItemList> ScannerRepositoryImpl::getXcodeItems() {
    const auto source = datasource_;
    const QString path = co_await source->getXcodeDerivedDataPath();
    co_return co_await source->scanDirectory(path);
}

QCoro::Task<ScannerItemList> ScannerRepositoryImpl::getDownloadsItems() {
    const auto source = datasource_;
    const QString path = co_await source->getDownloadsPath();
    co_return co_await source->scanDirectory(path);
}

QCoro::Task<bool> ScannerRepositoryImpl::moveToTrash(QString path) {
    const auto source = datasource_;
    co_return co_await source->moveToTrash(path);
}

QCoro::Task<bool> ScannerRepositoryImpl::deleteItem(QString path) {
    const auto source = datasource_;
    co_return co_await source->deleteItem(path);
}

} // namespace zazo
