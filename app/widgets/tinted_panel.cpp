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

void TintedPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    const qreal radius = std::min(radius_, std::min(width(), height()) / 2.0);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

} // namespace zazo
