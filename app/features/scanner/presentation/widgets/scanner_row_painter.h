#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>

class QFontMetrics;
class QPainter;

namespace zazo {

// What the scanner lists' rows have in common, drawn the same way in each.
namespace ScannerRowPainter {
// A folder symbol for a directory, a document symbol otherwise, filling `area`.
void paintKindIcon(QPainter &painter, const QRect &area, bool directory, const QColor &color);
// A small Mac-style checkbox: an outlined rounded square, or filled with the accent colour
// and a white tick when `checked`; faded when disabled.
void paintCheckbox(QPainter &painter, const QRect &box, bool checked, bool enabled, const QPalette &palette);
// A thin line along the row's bottom edge, starting `indent` from its left.
void paintDivider(QPainter &painter, const QRect &row, const QPalette &palette, int indent);
// The height of one line of a path in the painter's font: its underscores hang below the
// font's own height in some fonts.
int pathLineHeight(const QFontMetrics &metrics);
// A path on one line from the top left of `line`, cut in its middle to fit its width, in the
// painter's font and pen; `line` as tall as pathLineHeight() holds all of it.
void paintPathLine(QPainter &painter, const QRect &line, const QString &path);
// The keyboard focus of a row: a faint rounded outline in the accent colour.
void paintFocus(QPainter &painter, const QRect &row, const QPalette &palette);
} // namespace ScannerRowPainter

} // namespace zazo
