#pragma once

#include "core/state/providers.h"
#include "features/scanner/domain/entities/app_usage_entity.h"

#include <QList>

namespace zazo {

// Caches, logs and DerivedData by application, largest first. Waits for the three item
// holders and computes again whenever one of them changes; the first failure among them
// (caches, logs, Xcode) is its error.
extern const FutureProvider<QList<AppUsageEntity>> storageAnalysisProvider;

} // namespace zazo
