/*
 * Gives an application's category its qualified text name and its summed size a display text with
 * one decimal.
 */
#include "features/scanner/domain/entities/app_usage_entity.h"

#include "core/format/size_text.h"

namespace zazo {

QString toString(AppCategory category) {
    switch (category) {
    case AppCategory::browser: return QStringLiteral("AppCategory.browser");
    case AppCategory::development: return QStringLiteral("AppCategory.development");
    case AppCategory::creative: return QStringLiteral("AppCategory.creative");
    case AppCategory::other: return QStringLiteral("AppCategory.other");
    }
    // Reached only by a value outside the enum, which is undefined behaviour; a new category needs
    // its case above.
    Q_UNREACHABLE();
}

QString AppUsageEntity::formattedSize() const { return SizeText::oneDecimal(totalSize); }

} // namespace zazo
