#pragma once

#include "widgets/tone.h"

namespace zazo {

// How alarming a used share is: blue below 0.75, system orange from 0.75, system red from
// 0.9 (both bounds inclusive). Orange and red follow the palette's light or dark look.
Tone usageLevelColor(double usedFraction);

} // namespace zazo
