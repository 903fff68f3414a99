#include "widgets/tinted_panel.h"

#include <QPainter>

#include <algorithm>

namespace zazo {

TintedPanel::TintedPanel(QColor color, qreal radius, QWidget *parent)
    : QWidget(parent), color_(color), radius_(radius) {}

void TintedPanel::setColor(QColor color) {
    if (color == color_) return;
    color_ = color;
    update();
}

void TintedPanel::setBorder(QColor color, qreal width) {
    border_ = color;
    borderWidth_ = width;
    update();
}

void TintedPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color_);
    QRectF area(rect());
    if (border_.isValid() && borderWidth_ > 0) {
        painter.setPen(QPen(border_, borderWidth_));
        area.adjust(borderWidth_ / 2, borderWidth_ / 2, -borderWidth_ / 2, -borderWidth_ / 2);
    } else {
        painter.setPen(Qt::NoPen);
    }
    const qreal radius = std::min(radius_, std::min(area.width(), area.height()) / 2.0);
    painter.drawRoundedRect(area, radius, radius);
}

} // namespace zazo
