/*
 * Fills the head outline on a transparent off-screen image, erases the features from it, then
 * draws that image through the caller's painter. Outline and cut-outs use fractions of the same
 * size, so they stay aligned when it changes.
 */
#include "widgets/dog_icon_painter.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zazo {

QPainterPath DogIconPainter::headPath(QSizeF size) {
    const double w = size.width();
    const double h = size.height();
    QPainterPath path;
    path.moveTo(0.15 * w, 0.35 * h);
    path.lineTo(0.10 * w, 0.05 * h); // left ear tip
    path.lineTo(0.35 * w, 0.25 * h);
    path.lineTo(0.65 * w, 0.25 * h);
    path.lineTo(0.90 * w, 0.05 * h); // right ear tip
    path.lineTo(0.85 * w, 0.35 * h);
    path.quadTo(0.95 * w, 0.60 * h, 0.50 * w, 0.95 * h); // chin
    path.quadTo(0.05 * w, 0.60 * h, 0.15 * w, 0.35 * h);
    path.closeSubpath();
    return path;
}

void DogIconPainter::paint(QPainter &painter, QSizeF size) const {
    if (size.isEmpty()) return;
    const double w = size.width();
    const double h = size.height();

    // Destination-out only erases the head if it works on a layer of its own: drawn straight
    // onto the target it would punch holes through the background as well.
    const QTransform world = painter.worldTransform();
    // The lengths of the transformed unit axes give the scale even when the painter is rotated.
    // With a device ratio of 2 and a painter scale of 1.5, ratio is 3 and a 20 × 20 head gets 60 ×
    // 60 pixels.
    const double scale = std::max(std::hypot(world.m11(), world.m12()), std::hypot(world.m21(), world.m22()));
    const double ratio = std::max(1.0, (painter.device() ? painter.device()->devicePixelRatioF() : 1.0) * scale);
    QImage layer(static_cast<int>(std::ceil(w * ratio)), static_cast<int>(std::ceil(h * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the layer is drawn elsewhere.
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color_);
        p.drawPath(headPath(size));

        p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        p.setBrush(Qt::black);
        QPainterPath blaze;
        blaze.moveTo(0.45 * w, 0.25 * h);
        blaze.lineTo(0.55 * w, 0.25 * h);
        blaze.lineTo(0.50 * w, 0.60 * h);
        blaze.closeSubpath();
        p.drawPath(blaze);
        // Both radii come from the width, so eyes and nose stay round when the size is not square.
        p.drawEllipse(QPointF(0.35 * w, 0.45 * h), 0.06 * w, 0.06 * w);
        p.drawEllipse(QPointF(0.65 * w, 0.45 * h), 0.06 * w, 0.06 * w);
        p.drawEllipse(QPointF(0.50 * w, 0.78 * h), 0.08 * w, 0.08 * w);
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), size), layer);
    painter.restore();
}

} // namespace zazo
