/*
 * Maps a used fraction to a tone, testing the higher bound first: 0.95 gives red, not orange.
 */
#include "features/disk/presentation/widgets/usage_level_color.h"

#include "widgets/system_colors.h"

namespace zazo {

Tone usageLevelColor(double usedFraction) {
    if (usedFraction >= 0.9) return Tone::red();
    if (usedFraction >= 0.75) return Tone::orange();
    return SystemColors::kOpaqueBlue;
}

} // namespace zazo
