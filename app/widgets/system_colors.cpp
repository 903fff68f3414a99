/*
 * Picks each semantic colour from a light and a dark value according to the palette passed in, and
 * scales a colour's opacity. Nothing is cached, so a changed palette counts at the next call.
 */
#include "widgets/system_colors.h"

namespace zazo::SystemColors {

bool isDark(const QPalette &palette) { return palette.color(QPalette::Window).lightnessF() < 0.5; }

QColor red(const QPalette &p) { return isDark(p) ? QColor(0xFF, 0x45, 0x3A) : QColor(0xFF, 0x3B, 0x30); }
QColor orange(const QPalette &p) { return isDark(p) ? QColor(0xFF, 0x9F, 0x0A) : QColor(0xFF, 0x95, 0x00); }
QColor yellow(const QPalette &p) { return isDark(p) ? QColor(0xFF, 0xD6, 0x0A) : QColor(0xFF, 0xCC, 0x00); }
QColor green(const QPalette &p) { return isDark(p) ? QColor(0x30, 0xD1, 0x58) : QColor(0x34, 0xC7, 0x59); }
QColor blue(const QPalette &p) { return isDark(p) ? QColor(0x0A, 0x84, 0xFF) : QColor(0x00, 0x7A, 0xFF); }
QColor grey(const QPalette &p) { return isDark(p) ? QColor(0x98, 0x98, 0x9D) : QColor(0x8E, 0x8E, 0x93); }

QColor withOpacity(QColor color, double opacity) {
    // Multiplies the alpha already there: 0.5 applied to a half-transparent colour gives 0.25.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

} // namespace zazo::SystemColors
