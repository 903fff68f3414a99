#pragma once

#include "features/scanner/data/datasources/scanner_datasource.h"

namespace zazo {

// Holds no state. HOME is read on the calling (UI) thread; listings and walks run on the walk
// pool, renames and deletions on the file-operation pool, and results resume on the
// caller's thread. A cancelled scan or size raises Cancelled instead of a partial result.
class ScannerDatasourceImpl final : public ScannerDatasource {
public:
    QCoro::Task<QString> getDownloadsPath() override;
    QCoro::Task<QString> getUserCachePath() override;
    QCoro::Task<QString> getUserLogsPath() override;
    QCoro::Task<QString> getXcodeDerivedDataPath() override;

    QCoro::Task<ScannerItemList> scanDirectory(QString path, CancellationToken cancel = {}) override;
    QCoro::Task<qint64> getDirectorySize(QString folder, CancellationToken cancel = {}) override;
    QCoro::Task<FileOutcome> moveToTrash(QString path) override;
    QCoro::Task<FileOutcome> deleteItem(QString path) override;
};

} // namespace zazo
