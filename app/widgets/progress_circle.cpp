/*
 * Paints a faint full ring with a stronger arc over it, and turns the arc by a timer that steps an
 * angle and asks for a repaint. Show and hide events start and stop the timer, so the arc resumes
 * from the angle where it stopped.
 */
#include "widgets/progress_circle.h"

#include "widgets/system_colors.h"

#include <QPainter>

namespace zazo {
namespace {
constexpr int kFrameMs = 16;
constexpr int kDegreesPerFrame = 6;
} // namespace

ProgressCircle::ProgressCircle(int diameter, QWidget *parent) : QWidget(parent) {
    setFixedSize(diameter, diameter);
    setAccessibleName(QStringLiteral("Carregando"));
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Sixty steps of 6 degrees make a turn, about 960 ms at 16 ms each; the modulo keeps the
        // angle in 0 to 354.
        angle_ = (angle_ + kDegreesPerFrame) % 360;
        update();
    });
}

void ProgressCircle::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = std::max(2.0, width() / 9.0);
    // A pen is centred on its path, so half the stroke is taken off each side to keep the ring
    // inside the widget.
    const QRectF circle = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    const QColor text = palette().color(QPalette::WindowText);

    painter.setPen(QPen(SystemColors::withOpacity(text, 0.12), stroke));
    painter.drawEllipse(circle);
    QPen arc(SystemColors::withOpacity(text, 0.55), stroke);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    // Qt angles are counter-clockwise in 1/16 degree; turning clockwise reads as progress.
    painter.drawArc(circle, -angle_ * 16, 100 * 16);
}

void ProgressCircle::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    timer_.start();
}

void ProgressCircle::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    timer_.stop();
}

} // namespace zazo
