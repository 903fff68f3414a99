/*
 * Draws the recurring parts of a scanner list row with plain functions that keep no state: the
 * caller passes the painter and the rectangle, and a palette where the colours follow the theme.
 * Functions that change the pen, brush, opacity or hints do so between save() and restore(), so
 * one part does not affect the next. The path line instead uses the font and pen already set on
 * the painter.
 */
#include "features/scanner/presentation/widgets/scanner_row_painter.h"

#include "widgets/ink_metrics.h"
#include "widgets/material_icon.h"
#include "widgets/system_colors.h"

#include <QPainter>
#include <QPainterPath>

namespace zazo::ScannerRowPainter {

void paintKindIcon(QPainter &painter, const QRect &area, bool directory, const QColor &color) {
    MaterialIcon::paint(painter, area, directory ? MaterialIcon::folder : MaterialIcon::insertDriveFile, color);
}

void paintCheckbox(QPainter &painter, const QRect &box, bool checked, bool enabled, const QPalette &palette) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!enabled) painter.setOpacity(0.4);
    // Half a pixel in on each side, so the 1 px outline fills whole pixels: a 16 px box gives
    // edges at 0.5 and 15.5, and the stroke covers 0 to 1 and 15 to 16.
    const QRectF square = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
    if (checked) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.color(QPalette::Highlight));
        painter.drawRoundedRect(square, 4, 4);
        QPainterPath tick;
        tick.moveTo(square.left() + square.width() * 0.24, square.top() + square.height() * 0.52);
        tick.lineTo(square.left() + square.width() * 0.42, square.top() + square.height() * 0.70);
        tick.lineTo(square.left() + square.width() * 0.76, square.top() + square.height() * 0.32);
        QPen pen(Qt::white, 1.8);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    } else {
        painter.setPen(QPen(SystemColors::withOpacity(SystemColors::grey(palette), 0.8), 1));
        painter.setBrush(palette.color(QPalette::Base));
        painter.drawRoundedRect(square, 4, 4);
    }
    painter.restore();
}

void paintDivider(QPainter &painter, const QRect &row, const QPalette &palette, int indent) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(SystemColors::withOpacity(SystemColors::grey(palette), 0.25), 1));
    // QRect::bottom() is top + height - 1, so the line stays inside the row: top 0 and height 40
    // give y = 39.
    painter.drawLine(row.left() + indent, row.bottom(), row.right(), row.bottom());
    painter.restore();
}

int pathLineHeight(const QFontMetrics &metrics) { return inkLineHeight(metrics); }

void paintPathLine(QPainter &painter, const QRect &line, const QString &path) {
    const QFontMetrics metrics = painter.fontMetrics();
    // drawText() at a point takes the baseline, so the ascent brings the text down from the top of
    // `line`.
    painter.drawText(QPoint(line.left(), line.top() + metrics.ascent()),
                     metrics.elidedText(path, Qt::ElideMiddle, line.width()));
}

void paintFocus(QPainter &painter, const QRect &row, const QPalette &palette) {
    painter.save();
    painter.setPen(QPen(SystemColors::withOpacity(palette.color(QPalette::Highlight), 0.6), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(row).adjusted(2, 2, -2, -2), 6, 6);
    painter.restore();
}

} // namespace zazo::ScannerRowPainter
