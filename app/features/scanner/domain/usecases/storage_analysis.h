#pragma once

#include "features/scanner/domain/entities/app_usage_entity.h"

#include <QList>
#include <QString>

namespace zazo {

// The application an entry counts for, from its name: reverse-domain names under com, org
// or io with more than two parts give their last part, first letter in upper case
// (com.google.Chrome → Chrome); other names stay whole. A key ending in "Service" loses
// every "Service" in it (NotificationService → Notification).
QString appGroupingKey(const QString &name);

// The first keyword found in the lower-cased name decides; browsers are tested first.
AppCategory classifyApp(const QString &name);

// Caches, then logs, then DerivedData entries, grouped by key (merged across the three
// folders), each group summed and classified; largest total first.
QList<AppUsageEntity> analyzeStorage(const ScannerItemList &caches, const ScannerItemList &logs,
                                     const ScannerItemList &derivedData);

} // namespace zazo
