/*
 * Paints a rounded rectangle whose fill and border are resolved from tones against the widget's
 * palette at every paint, so no resolved colour is stored that could go stale.
 */
#include "widgets/tinted_panel.h"

#include <QPainter>

#include <algorithm>

namespace zazo {

TintedPanel::TintedPanel(Tone tone, qreal radius, QWidget *parent) : QWidget(parent), tone_(tone), radius_(radius) {}

void TintedPanel::setTone(Tone tone) {
    if (tone == tone_) return;
    tone_ = tone;
    update();
}

void TintedPanel::setBorder(Tone tone, qreal width) {
    border_ = tone;
    borderWidth_ = width;
    update();
}

void TintedPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = tone_.resolve(palette());
    painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    QRectF area(rect());
    const QColor border = border_.resolve(palette());
    if (border.isValid() && borderWidth_ > 0) {
        painter.setPen(QPen(border, borderWidth_));
        // The pen straddles the path; moving in by half its width keeps the whole line inside the
        // panel.
        area.adjust(borderWidth_ / 2, borderWidth_ / 2, -borderWidth_ / 2, -borderWidth_ / 2);
    } else {
        painter.setPen(Qt::NoPen);
    }
    // A radius beyond half the shorter side is cut to it: 99 on a borderless 40 by 20 panel
    // becomes 10, a pill shape.
    const qreal radius = std::min(radius_, std::min(area.width(), area.height()) / 2.0);
    painter.drawRoundedRect(area, radius, radius);
}

} // namespace zazo
