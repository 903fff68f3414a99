#pragma once

#include "features/scanner/data/datasources/scanner_datasource.h"
#include "features/scanner/domain/repositories/scanner_repository.h"

#include <memory>

namespace zazo {

class ScannerRepositoryImpl final : public ScannerRepository {
public:
    explicit ScannerRepositoryImpl(std::shared_ptr<ScannerDatasource> datasource);

    QCoro::Task<ScannerItemList> getCacheItems() override;
    QCoro::Task<ScannerItemList> getLogItems() override;
    QCoro::Task<ScannerItemList> getXcodeItems() override;
    QCoro::Task<ScannerItemList> getDownloadsItems() override;

    QCoro::Task<bool> moveToTrash(QString path) override;
    QCoro::Task<bool> deleteItem(QString path) override;

private:
    std::shared_ptr<ScannerDatasource> datasource_;
};

} // namespace zazo
