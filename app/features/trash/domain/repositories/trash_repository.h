/*
 * The interface through which the use cases reach the Trash, keeping them free of Finder and file
 * system details; both calls are coroutines to be awaited.
 */
#pragma once

#include "core/async/cancellation_token.h"
#include "features/trash/domain/entities/trash_contents.h"
#include "features/trash/domain/entities/trash_empty_result.h"

#include <QStringList>

#include <qcoro/qcorotask.h>

namespace zazo {

class TrashRepository {
public:
    virtual ~TrashRepository() = default;

    virtual QCoro::Task<TrashContents> measure(QStringList volumes, CancellationToken cancel) = 0;
    virtual QCoro::Task<TrashEmptyResult> empty() = 0;
};

} // namespace zazo
