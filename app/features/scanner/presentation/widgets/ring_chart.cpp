/*
 * Paints sections as a ring around two lines of text and moves from one set of values to the next.
 * setSections() freezes the values now on screen as the starting point and restarts the animation;
 * each tick stores progress_ and asks for a repaint. paintEvent() then gets its angles from
 * sectionAngles(), which blends previous_ and sections_ by that progress. Entries in the two lists
 * and in the returned angles are matched by index.
 */
#include "features/scanner/presentation/widgets/ring_chart.h"

#include "widgets/system_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>

namespace zazo {

RingChart::RingChart(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ringChart"));
    animation_.setDuration(kAnimationMs);
    animation_.setEasingCurve(QEasingCurve::Linear);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        progress_ = value.toDouble();
        update();
    });
    // Pins the end state, so later repaints use exactly the target values.
    connect(&animation_, &QVariantAnimation::finished, this, [this] {
        progress_ = 1.0;
        update();
    });
}

QSize RingChart::sizeHint() const {
    // 2 * (70 + 50) + 8 = 248: a ring 240 across with 4 to spare on each side.
    const int side = int(2 * (kHoleRadius + kDepth)) + 8;
    return {side, side};
}

// The radii are fixed and the ring does not shrink with the widget, so anything smaller would cut
// it.
QSize RingChart::minimumSizeHint() const { return sizeHint(); }

void RingChart::setSections(const QList<Section> &sections) {
    if (sections == sections_) return;
    // The animation starts from what is on screen now, also mid-way through another one.
    QList<double> drawn;
    // Must run before previous_, sections_ and progress_ are overwritten. A section going from 10
    // to 30 and interrupted at progress 0.5 restarts from 20. An index that had no section before
    // grows from 0; one that no longer exists disappears at once.
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const double from = i < previous_.size() ? previous_.at(i) : 0.0;
        const double to = i < sections_.size() ? std::max(0.0, sections_.at(i).value) : 0.0;
        drawn.append(i < sections_.size() ? from + (to - from) * progress_ : 0.0);
    }
    previous_ = drawn;
    sections_ = sections;
    updateAccessibleText();
    // start() does nothing on a running animation, so it is stopped first.
    animation_.stop();
    progress_ = 0.0;
    animation_.start();
    update();
}

void RingChart::setCenterText(const QString &caption, const QString &figure) {
    caption_ = caption;
    figure_ = figure;
    updateAccessibleText();
    update();
}

// Both setters call this, as the name comes from the centre text and the description from the
// section labels.
void RingChart::updateAccessibleText() {
    setAccessibleName(caption_ + QStringLiteral(": ") + figure_);
    QStringList parts;
    for (const Section &section : sections_) parts.append(section.label);
    setAccessibleDescription(parts.join(QStringLiteral(", ")));
}

// Blends the values, then shares out the degrees left after the gaps. Two equal sections: the gap
// is 2 / 95 radians, about 1.21 degrees, which leaves about 357.59, so each spans about 178.79 and
// the second starts at 180.
QList<QPair<double, double>> RingChart::sectionAngles(double t) const {
    QList<double> values;
    double sum = 0;
    for (qsizetype i = 0; i < sections_.size(); ++i) {
        const double to = std::max(0.0, sections_.at(i).value);
        const double from = i < previous_.size() ? previous_.at(i) : 0.0;
        const double value = std::max(0.0, from + (to - from) * t);
        values.append(value);
        sum += value;
    }
    QList<QPair<double, double>> angles;
    // The gap is measured along the ring's middle line, so it stays 2 points wide.
    const double middle = kHoleRadius + kDepth / 2;
    const double gapDegrees = qRadiansToDegrees(kGap / middle);
    qsizetype drawn = 0;
    for (double value : values)
        if (value > 0) ++drawn;
    // A single drawn section gets no gap and closes the full circle. Sections at 0 take no gap
    // either.
    const double available = 360.0 - (drawn > 1 ? gapDegrees * double(drawn) : 0.0);
    double start = 0;
    for (double value : values) {
        const double span = sum > 0 ? value / sum * available : 0.0;
        // Zero sections are appended too, so that index i here still means sections_.at(i) when
        // painting.
        angles.append({start, span});
        if (span > 0) start += span + (drawn > 1 ? gapDegrees : 0.0);
    }
    return angles;
}

void RingChart::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const double outer = kHoleRadius + kDepth;
    const QRectF outerRect(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerRect(centre.x() - kHoleRadius, centre.y() - kHoleRadius, 2 * kHoleRadius, 2 * kHoleRadius);
    const QList<QPair<double, double>> angles = sectionAngles(progress_);

    bool any = false;
    for (const auto &angle : angles) any = any || angle.second > 0;
    if (!any) {
        // Nothing to share out: an empty track where the ring would be.
        QPainterPath track;
        // With the path's default odd-even fill, the inner ellipse cuts the hole out of the outer
        // one.
        track.addEllipse(outerRect);
        track.addEllipse(innerRect);
        painter.fillPath(track, SystemColors::withOpacity(SystemColors::grey(palette()), 0.2));
    }

    QFont labelFont = font();
    labelFont.setBold(true);
    if (labelFont.pointSizeF() > 0) labelFont.setPointSizeF(labelFont.pointSizeF() - 2);
    for (qsizetype i = 0; i < angles.size(); ++i) {
        const double start = angles.at(i).first;
        const double span = angles.at(i).second;
        if (span <= 0) continue;
        // Qt's angles run counter-clockwise from three o'clock.
        const double qtStart = 90.0 - start;
        QPainterPath path;
        // Runs clockwise along the outer edge, then back along the inner one; arcTo() adds the
        // straight side between them. For start 0 and span 90 the outer arc goes from Qt's 90 down
        // to 0 and the inner arc from 0 back to 90.
        path.arcMoveTo(outerRect, qtStart);
        path.arcTo(outerRect, qtStart, -span);
        path.arcTo(innerRect, qtStart - span, span);
        path.closeSubpath();
        painter.fillPath(path, sections_.at(i).color);

        const double middleAngle = qDegreesToRadians(start + span / 2);
        const double radius = kHoleRadius + kDepth / 2;
        // The angle is clockwise from the top and y grows downwards, hence sine for x and minus
        // cosine for y: 90 degrees lands 95 to the right of the centre.
        const QPointF at(centre.x() + radius * std::sin(middleAngle), centre.y() - radius * std::cos(middleAngle));
        painter.setFont(labelFont);
        painter.setPen(Qt::white);
        const QRectF box(at.x() - 30, at.y() - 10, 60, 20);
        painter.drawText(box, Qt::AlignCenter, sections_.at(i).label);
    }

    QFont captionFont = font();
    if (captionFont.pointSizeF() > 0) captionFont.setPointSizeF(captionFont.pointSizeF() - 1);
    QFont figureFont = font();
    figureFont.setBold(true);
    if (figureFont.pointSizeF() > 0) figureFont.setPointSizeF(figureFont.pointSizeF() + 4);
    const QFontMetrics captionMetrics(captionFont);
    const QFontMetrics figureMetrics(figureFont);
    // Caption and figure are centred as one block: heights of 14 and 20 put its top 17 above the
    // centre.
    const double top = centre.y() - (captionMetrics.height() + figureMetrics.height()) / 2.0;
    painter.setFont(captionFont);
    painter.setPen(SystemColors::withOpacity(palette().color(QPalette::WindowText), 0.6));
    painter.drawText(QRectF(innerRect.left(), top, innerRect.width(), captionMetrics.height()), Qt::AlignCenter,
                     caption_);
    painter.setFont(figureFont);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(innerRect.left() - 10, top + captionMetrics.height(), innerRect.width() + 20,
                            figureMetrics.height()),
                     Qt::AlignCenter, figure_);
}

} // namespace zazo
