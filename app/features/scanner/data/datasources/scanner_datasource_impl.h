#pragma once

#include "features/scanner/data/datasources/scanner_datasource.h"

namespace zazo {

// Holds no state. HOME is read on the calling (UI) thread; every walk, rename and deletion
// runs on the worker pool and the result resumes on the caller's thread.
class ScannerDatasourceImpl final : public ScannerDatasource {
public:
    QCoro::Task<QString> getDownloadsPath() override;
    QCoro::Task<QString> getUserCachePath() override;
    QCoro::Task<QString> getUserLogsPath() override;
    QCoro::Task<QString> getXcodeDerivedDataPath() override;

    QCoro::Task<ScannerItemList> scanDirectory(QString path) override;
    QCoro::Task<qint64> getDirectorySize(QString folder) override;
    QCoro::Task<bool> moveToTrash(QString path) override;
    QCoro::Task<bool> deleteItem(QString path) override;
};

} // namespace zazo
