/*
 * Paints a rounded track with either a filled share or a segment that sweeps along it. A timer
 * advances the sweep phase and asks for a repaint. Changing the fraction or the indeterminate
 * flag, or showing the widget, decides anew whether the timer runs; hiding stops it.
 */
#include "widgets/usage_bar.h"

#include "widgets/widget_accessibility.h"

#include <QAccessible>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zazo {

namespace {
constexpr int kSweepFrameMs = 16;
// At 16 ms a frame, a pass takes 1440 ms.
constexpr int kSweepFrames = 90; // one pass along the track
constexpr double kSweepShare = 0.3;
} // namespace

UsageBar::UsageBar(double fraction, Tone fill, Tone track, QWidget *parent)
    : QWidget(parent), fraction_(fraction), fill_(fill), track_(track) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    timer_.setInterval(kSweepFrameMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        phase_ = (phase_ + 1) % kSweepFrames;
        update();
    });
}

void UsageBar::setFraction(double fraction) {
    if (fraction == fraction_) return;
    fraction_ = fraction;
    followSweep();
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, UsageBarAccessible::percent(fraction_));
        QAccessible::updateAccessibility(&event);
    }
}

void UsageBar::setIndeterminateAtZero(bool on) {
    indeterminateAtZero_ = on;
    followSweep();
    update();
}

void UsageBar::followSweep() {
    // Before the widget is shown this stops the timer, so showEvent has to ask again.
    if (sweeps() && isVisible()) timer_.start();
    else timer_.stop();
}

void UsageBar::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    followSweep();
}

void UsageBar::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    timer_.stop();
}

QSize UsageBar::sizeHint() const { return {120, 8}; }

void UsageBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(rect());
    const qreal radius = track.height() / 2.0;
    QPainterPath trackPath;
    trackPath.addRoundedRect(track, radius, radius);
    painter.fillPath(trackPath, trackColor());

    // Keeps the fill inside the rounded ends, also while the sweep segment is partly outside the
    // track.
    painter.setClipPath(trackPath);
    QPainterPath fillPath;
    if (sweeps()) {
        // The segment enters at the left and leaves at the right.
        const double segment = track.width() * kSweepShare;
        // On a track 200 wide the segment is 60: phase 0 puts it at -60, just out of sight, phase
        // 45 at 70 and phase 89 near 197, so the wrap to 0 is not seen as a jump.
        const double left = -segment + (track.width() + segment) * phase_ / kSweepFrames;
        fillPath.addRoundedRect(QRectF(track.left() + left, track.top(), segment, track.height()), radius, radius);
        painter.fillPath(fillPath, fillColor());
        return;
    }
    // NaN and infinities count as 0, and 1.4 is drawn as a full bar.
    const double shown = std::isfinite(fraction_) ? std::clamp(fraction_, 0.0, 1.0) : 0.0;
    if (shown <= 0.0) return;
    fillPath.addRoundedRect(QRectF(track.left(), track.top(), track.width() * shown, track.height()), radius, radius);
    painter.fillPath(fillPath, fillColor());
}

} // namespace zazo
