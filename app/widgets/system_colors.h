#pragma once

#include <QColor>
#include <QPalette>

namespace zazo {

// The platform's semantic colours, in their light and dark appearance variants.
// Widgets decide light or dark from their own palette, so a theme switch repaints them right.
namespace SystemColors {
bool isDark(const QPalette &palette);

QColor red(const QPalette &palette);
QColor orange(const QPalette &palette);
QColor yellow(const QPalette &palette);
QColor green(const QPalette &palette);
QColor blue(const QPalette &palette);
QColor grey(const QPalette &palette);

// Fixed values that the program names exactly, whatever the appearance.
inline const QColor kSystemOrange{0xFF, 0x95, 0x00};
inline const QColor kOpaqueBlue{0, 122, 255};

// `color` at the given opacity (0…1).
QColor withOpacity(QColor color, double opacity);
} // namespace SystemColors

} // namespace zazo
