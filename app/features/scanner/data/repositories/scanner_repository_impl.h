/*
 * Implements the scanner repository by forwarding to one shared data source: each list getter has
 * a folder path looked up and then scanned, while trash moves and deletions pass straight through
 * with their outcome.
 */
#pragma once

#include "features/scanner/data/datasources/scanner_datasource.h"
#include "features/scanner/domain/repositories/scanner_repository.h"

#include <memory>

namespace zazo {

class ScannerRepositoryImpl final : public ScannerRepository {
public:
    explicit ScannerRepositoryImpl(std::shared_ptr<ScannerDatasource> datasource);

    QCoro::Task<ScannerItemList> getCacheItems(CancellationToken cancel = {}) override;
    QCoro::Task<ScannerItemList> getLogItems(CancellationToken cancel = {}) override;
    QCoro::Task<ScannerItemList> getXcodeItems(CancellationToken cancel = {}) override;
    QCoro::Task<ScannerItemList> getDownloadsItems(CancellationToken cancel = {}) override;

    QCoro::Task<FileOutcome> moveToTrash(QString path) override;
    QCoro::Task<FileOutcome> deleteItem(QString path) override;

private:
    // Shared so that a running coroutine can keep it alive by itself.
    std::shared_ptr<ScannerDatasource> datasource_;
};

} // namespace zazo
