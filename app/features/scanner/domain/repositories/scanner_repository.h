#pragma once

#include "features/scanner/domain/entities/scanner_item_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace zazo {

class ScannerRepository {
public:
    virtual ~ScannerRepository() = default;

    // Each scans its folder; a failure of the folder lookup (HOME not set) passes through.
    virtual QCoro::Task<ScannerItemList> getCacheItems() = 0;
    virtual QCoro::Task<ScannerItemList> getLogItems() = 0;
    virtual QCoro::Task<ScannerItemList> getXcodeItems() = 0;
    virtual QCoro::Task<ScannerItemList> getDownloadsItems() = 0;

    virtual QCoro::Task<bool> moveToTrash(QString path) = 0;
    virtual QCoro::Task<bool> deleteItem(QString path) = 0;
};

} // namespace zazo
