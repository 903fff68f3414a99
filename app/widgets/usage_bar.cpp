#include "widgets/usage_bar.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zazo {

UsageBar::UsageBar(double fraction, QColor fill, QColor track, QWidget *parent)
    : QWidget(parent), fraction_(fraction), fill_(fill), track_(track) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize UsageBar::sizeHint() const { return {120, 8}; }

void UsageBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(rect());
    const qreal radius = track.height() / 2.0;
    QPainterPath trackPath;
    trackPath.addRoundedRect(track, radius, radius);
    painter.fillPath(trackPath, track_);

    const double shown = std::isfinite(fraction_) ? std::clamp(fraction_, 0.0, 1.0) : 0.0;
    if (shown <= 0.0) return;
    painter.setClipPath(trackPath);
    QPainterPath fillPath;
    fillPath.addRoundedRect(QRectF(track.left(), track.top(), track.width() * shown, track.height()), radius, radius);
    painter.fillPath(fillPath, fill_);
}

} // namespace zazo
