#pragma once

#include <QPalette>

namespace zazo {

// The application's light and dark looks in the macOS manner: Fusion as the widget style,
// with window, text and accent colours close to the system's own. On macOS the highlight (the
// accent) is the user's own choice, taken from the system palette; elsewhere it is system blue.
namespace AppTheme {
QPalette palette(bool dark);
// Sets style and palette on the running application; widgets repaint on the palette change.
void apply(bool dark);
} // namespace AppTheme

} // namespace zazo
