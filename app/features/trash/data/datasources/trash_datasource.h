#pragma once

#include "core/async/cancellation_token.h"
#include "features/trash/domain/entities/trash_contents.h"
#include "features/trash/domain/entities/trash_empty_result.h"

#include <QStringList>

#include <qcoro/qcorotask.h>

namespace zazo {

// The user's Trash: measured by the folder walk, emptied by Finder.
class TrashDatasource {
public:
    virtual ~TrashDatasource() = default;

    // ~/.Trash and, for each of `volumes` (mount points of local volumes), its
    // `.Trashes/<uid>` where that exists. A folder the system refuses to read makes the
    // contents unreadable; the others are still counted. Throws Failure without HOME.
    virtual QCoro::Task<TrashContents> measure(QStringList volumes, CancellationToken cancel) = 0;
    // Asks Finder to empty the Trash (every volume's) and waits for it. Never fails.
    virtual QCoro::Task<TrashEmptyResult> empty() = 0;
};

} // namespace zazo
