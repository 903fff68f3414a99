#pragma once

#include "features/scanner/domain/entities/scanner_item_entity.h"

#include <QString>

namespace zazo {

// Declaration order is the order, colour index and title index of the overview's categories.
enum class AppCategory { browser, development, creative, other };

// "AppCategory.browser", …
QString toString(AppCategory category);

// One application's share of the caches, logs and DerivedData.
struct AppUsageEntity {
    QString name;
    qint64 totalSize = 0;
    ScannerItemList items; // in the order they were gathered
    AppCategory category = AppCategory::other;

    QString formattedSize() const;

    bool operator==(const AppUsageEntity &) const = default;
};

} // namespace zazo
