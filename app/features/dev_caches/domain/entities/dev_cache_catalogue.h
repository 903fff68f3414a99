#pragma once

#include "features/dev_caches/domain/entities/dev_cache_entity.h"

#include <QList>
#include <QStringList>

namespace zazo {

// Every developer cache the program knows, one row per cache, in the order the page lists
// the groups. Adding a tool is adding a row.
const QList<DevCacheDefinition> &devCacheCatalogue();

// The groups, in page order.
QStringList devCacheGroups();

// The catalogue row of the simulator devices whose runtime is gone; its folders come from
// simctl, not from the row.
inline constexpr char kUnavailableSimulatorsId[] = "simulator-devices-unavailable";

} // namespace zazo
