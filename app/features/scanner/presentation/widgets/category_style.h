#pragma once

#include "features/scanner/domain/entities/app_usage_entity.h"

#include <QColor>
#include <QList>
#include <QString>

namespace zazo {

// How the overview presents a category: its title and its fixed colour (the same in light
// and dark), in AppCategory order.
QString categoryTitle(AppCategory category);
QColor categoryColor(AppCategory category);

// One of 18 colours for an application in the details sheet, by an unsigned hash of its
// name: the same name keeps its colour for the whole run.
int appColorIndex(const QString &name);
QColor appColor(const QString &name);

// A category as the overview draws it: its applications (in analysis order), their summed
// size, and its share of the whole.
struct CategoryShare {
    AppCategory category = AppCategory::other;
    QList<AppUsageEntity> apps;
    qint64 total = 0;
    // Percent of all scanned bytes. A negative total (dangling links count -1 each) counts as
    // 0 here, so no share is negative; with less than one byte in all, every share is 0.
    double share = 0;
    // What the ring draws for this category: the total, never below 0.
    qint64 drawnValue() const { return total > 0 ? total : 0; }
};

struct AnalysisSummary {
    QList<CategoryShare> categories; // the present ones, in category order
    qint64 grandTotal = 0;           // the plain sum of every application's total
};

AnalysisSummary summarizeAnalysis(const QList<AppUsageEntity> &apps);

// "75.0%": one decimal and a full stop, whatever the locale.
QString shareText(double share);

} // namespace zazo
