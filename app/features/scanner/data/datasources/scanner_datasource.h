#pragma once

#include "core/async/cancellation_token.h"
#include "core/file_outcome.h"
#include "features/scanner/domain/entities/scanner_item_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace zazo {

// The file-system side of the scanner: the four scanned folders, first-level scans with
// recursive sizes, and the two destructive operations.
class ScannerDatasource {
public:
    virtual ~ScannerDatasource() = default;

    // Each fails with "HOME environment variable not found" when HOME is not set.
    virtual QCoro::Task<QString> getDownloadsPath() = 0;
    virtual QCoro::Task<QString> getUserCachePath() = 0;
    virtual QCoro::Task<QString> getUserLogsPath() = 0;
    virtual QCoro::Task<QString> getXcodeDerivedDataPath() = 0;

    // The entries directly inside `path`, largest first. Never fails, but stops early once
    // `cancel` is cancelled (then raising Cancelled); a source that cannot stop early does the
    // whole work.
    virtual QCoro::Task<ScannerItemList> scanDirectory(QString path, CancellationToken cancel = {}) = 0;
    // Sum of the apparent lengths of the regular files below `folder`; never follows links.
    // Cancelled as scanDirectory is.
    virtual QCoro::Task<qint64> getDirectorySize(QString folder, CancellationToken cancel = {}) = 0;
    // Done when the entry now lies in HOME/.Trash; otherwise why not. Never fails.
    virtual QCoro::Task<FileOutcome> moveToTrash(QString path) = 0;
    // Done when the entry (a folder with everything in it) is gone; otherwise why not.
    // Never fails.
    virtual QCoro::Task<FileOutcome> deleteItem(QString path) = 0;
};

} // namespace zazo
