#include "features/disk/presentation/widgets/usage_level_color.h"

#include "widgets/system_colors.h"

namespace zazo {

QColor usageLevelColor(double usedFraction, const QPalette &palette) {
    if (usedFraction >= 0.9) return SystemColors::red(palette);
    if (usedFraction >= 0.75) return SystemColors::orange(palette);
    return SystemColors::kOpaqueBlue;
}

} // namespace zazo
