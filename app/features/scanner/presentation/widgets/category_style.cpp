/*
 * Turns the analysis into what the overview and the details sheet display. summarizeAnalysis()
 * groups the applications by category and works out the shares, and the other functions supply
 * titles, colours and the percentage text. Nothing here keeps state between calls.
 */
#include "features/scanner/presentation/widgets/category_style.h"

#include <QHash>

#include <array>

namespace zazo {

// The switch has no default, so a compiler can warn when a category is added without a title.
// `other` leaves the switch and shares the last return.
QString categoryTitle(AppCategory category) {
    switch (category) {
    case AppCategory::browser:
        return QStringLiteral("Navegadores");
    case AppCategory::development:
        return QStringLiteral("Ferramentas de Desenvolvimento");
    case AppCategory::creative:
        return QStringLiteral("Ferramentas de Criação");
    case AppCategory::other:
        break;
    }
    return QStringLiteral("Cache do Usuário / Outros");
}

QColor categoryColor(AppCategory category) {
    switch (category) {
    case AppCategory::browser:
        return QColor(0x00, 0x7A, 0xFF);
    case AppCategory::development:
        return QColor(0x34, 0xC7, 0x59);
    case AppCategory::creative:
        return QColor(0xFF, 0x2D, 0x55);
    case AppCategory::other:
        break;
    }
    return QColor(0xFF, 0x95, 0x00);
}

namespace {
// red, pink, purple, deep purple, indigo, blue, light blue, cyan, teal, green, light green,
// lime, yellow, amber, orange, deep orange, brown, blue grey
constexpr std::array<QRgb, 18> kAppColors{0xF44336, 0xE91E63, 0x9C27B0, 0x673AB7, 0x3F51B5, 0x2196F3,
                                          0x03A9F4, 0x00BCD4, 0x009688, 0x4CAF50, 0x8BC34A, 0xCDDC39,
                                          0xFFEB3B, 0xFFC107, 0xFF9800, 0xFF5722, 0x795548, 0x607D8B};
} // namespace

int appColorIndex(const QString &name) {
    // qHash is unsigned: the index can be neither negative nor out of the list.
    return int(qHash(name) % kAppColors.size());
}

// The table's values have no alpha byte. This QColor constructor ignores alpha and makes the
// colour opaque.
QColor appColor(const QString &name) { return QColor(kAppColors.at(std::size_t(appColorIndex(name)))); }

// Two passes, since a share needs the sum over all groups first. Totals of 300, 100 and -1 give
// shares of 75, 25 and 0 percent of 400, while grandTotal is the plain sum, 399.
AnalysisSummary summarizeAnalysis(const QList<AppUsageEntity> &apps) {
    constexpr std::array<AppCategory, 4> order{AppCategory::browser, AppCategory::development, AppCategory::creative,
                                               AppCategory::other};
    AnalysisSummary summary;
    for (AppCategory category : order) {
        CategoryShare group;
        group.category = category;
        for (const AppUsageEntity &app : apps) {
            if (app.category != category) continue;
            group.apps.append(app);
            group.total += app.totalSize;
        }
        // A category without applications gets no entry, so an index into the list is not an
        // AppCategory value.
        if (!group.apps.isEmpty()) summary.categories.append(group);
    }
    qint64 counted = 0;
    for (const CategoryShare &group : summary.categories) {
        summary.grandTotal += group.total;
        counted += group.drawnValue();
    }
    for (CategoryShare &group : summary.categories)
        group.share = counted < 1 ? 0.0 : double(group.drawnValue()) / double(counted) * 100.0;
    return summary;
}

// Each share is rounded by itself: three equal ones read 33.3% and add up to 99.9%.
QString shareText(double share) { return QString::number(share, 'f', 1) + QLatin1Char('%'); }

} // namespace zazo
