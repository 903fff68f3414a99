/*
 * Draws a rounded panel and its drop shadow entirely inside the widget's own rectangle. The
 * constructor reserves the shadow's room as contents margins, and painting starts from the
 * rectangle those margins leave, so both depend on the same spread and drop.
 */
#include "widgets/card_frame.h"

#include "widgets/system_colors.h"

#include <QPainter>
#include <QPainterPath>

namespace zazo {
namespace {
constexpr int kShadowSpread = CardFrame::kShadowInset;
constexpr int kShadowDrop = 2;
} // namespace

CardFrame::CardFrame(QWidget *parent) : QFrame(parent) {
    // The shadow reaches 6 pixels out and 2 down, so it needs 4 above the panel and 8 below;
    // smaller margins would clip it.
    setContentsMargins(kShadowSpread, kShadowSpread - kShadowDrop, kShadowSpread, kShadowSpread + kShadowDrop);
}

void CardFrame::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = QRectF(contentsRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool dark = SystemColors::isDark(palette());

    // A shadow made of widening translucent outlines: darkest next to the panel, fading out.
    painter.setPen(Qt::NoPen);
    const int layerAlpha = dark ? 12 : 3;
    for (int spread = kShadowSpread; spread >= 1; --spread) {
        painter.setBrush(QColor(0, 0, 0, layerAlpha));
        const QRectF layer = panel.adjusted(-spread, -spread + kShadowDrop, spread, spread + kShadowDrop);
        painter.drawRoundedRect(layer, kCornerRadius + spread, kCornerRadius + spread);
    }

    painter.setBrush(palette().color(QPalette::Base));
    painter.setPen(QPen(SystemColors::withOpacity(palette().color(QPalette::WindowText), dark ? 0.14 : 0.10), 1.0));
    painter.drawRoundedRect(panel, kCornerRadius, kCornerRadius);
}

} // namespace zazo
