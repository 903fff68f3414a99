#pragma once

#include "core/async/cancellation_token.h"
#include "core/file_outcome.h"
#include "features/scanner/domain/entities/scanner_item_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace zazo {

class ScannerRepository {
public:
    virtual ~ScannerRepository() = default;

    // Each scans its folder; a failure of the folder lookup (HOME not set) passes through.
    // A scan stops early, raising Cancelled, once `cancel` is cancelled.
    virtual QCoro::Task<ScannerItemList> getCacheItems(CancellationToken cancel = {}) = 0;
    virtual QCoro::Task<ScannerItemList> getLogItems(CancellationToken cancel = {}) = 0;
    virtual QCoro::Task<ScannerItemList> getXcodeItems(CancellationToken cancel = {}) = 0;
    virtual QCoro::Task<ScannerItemList> getDownloadsItems(CancellationToken cancel = {}) = 0;

    virtual QCoro::Task<FileOutcome> moveToTrash(QString path) = 0;
    virtual QCoro::Task<FileOutcome> deleteItem(QString path) = 0;
};

} // namespace zazo
