#pragma once

#include "features/dev_caches/domain/entities/dev_cache_entity.h"

#include <QString>
#include <QStringList>

namespace zazo {

// One selected row to clean: a whole cache (by its tool's command when it has one) or one of
// its entries (always into the Trash).
struct DevCacheCleanTarget {
    QString key;     // the row's selection key
    QString cacheId; // the cache it belongs to
    QString name;
    QString cost; // the cache's cost line, for the confirmation
    qint64 bytes = 0;
    QList<RunningProcess> running;
    CleanCommand command; // empty for an entry
    QStringList paths;
    CleanEffect effect = CleanEffect::emptiesFolder;
    bool readOnlyTree = false;

    bool operator==(const DevCacheCleanTarget &) const = default;
};

} // namespace zazo
