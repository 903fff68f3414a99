#pragma once

#include <QFontMetrics>

namespace zazo {

// How far below the baseline the font's glyphs really reach: its descent, or more where an
// underscore or a descender hangs lower, as some fonts draw them (at small sizes too, where a
// pixel is the whole underscore). A line given only the font's height cuts them off.
int inkDescent(const QFontMetrics &metrics);

// The height one line of text needs so that nothing of it is cut off.
inline int inkLineHeight(const QFontMetrics &metrics) { return metrics.ascent() + inkDescent(metrics); }

} // namespace zazo
