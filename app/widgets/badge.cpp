/*
 * Shows a short text on a rounded, tinted box: a layout places the optional spinner and the label,
 * and paintEvent draws the box behind them. One text tone colours both parts, and the fill and
 * border tones are resolved against the palette at each paint.
 */
#include "widgets/badge.h"

#include "widgets/progress_circle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace zazo {

Badge::Badge(const QString &text, Look look, QWidget *parent) : QWidget(parent), look_(std::move(look)), label_(new QLabel(text)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(7, 2, 7, 2);
    row->setSpacing(5);
    if (look_.spinner) {
        spinner_ = new ProgressCircle(10);
        spinner_->setObjectName(QStringLiteral("badgeSpinner"));
        row->addWidget(spinner_, 0, Qt::AlignVCenter);
    }
    label_->setObjectName(QStringLiteral("badgeText"));
    QFont font = label_->font();
    font.setBold(true);
    // A font sized in pixels reports -1, which cannot be reduced, so its size is left alone.
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() - 2);
    label_->setFont(font);
    applyTextColor();
    row->addWidget(label_, 0, Qt::AlignVCenter);
}

QString Badge::text() const { return label_->text(); }

void Badge::setLook(Tone text, Tone tint, Tone border) {
    // The spinner flag is not part of a new look: the spinner is created in the constructor or not
    // at all.
    if (text == look_.text && tint == look_.tint && border == look_.border) return;
    look_.text = text;
    look_.tint = tint;
    look_.border = border;
    applyTextColor();
    update();
}

void Badge::applyTextColor() {
    for (QWidget *part : {static_cast<QWidget *>(spinner_), static_cast<QWidget *>(label_)})
        if (part) Tones::setColor(*part, look_.text);
}

void Badge::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor border = look_.border.resolve(palette());
    painter.setBrush(look_.tint.resolve(palette()));
    painter.setPen(border.isValid() ? QPen(border, 1.0) : QPen(Qt::NoPen));
    // A 1-pixel pen is centred on its path. Inset by half a pixel, a 40-pixel-wide box runs from
    // 0.5 to 39.5, so the border fills whole pixels and is not cut at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, 5, 5);
}

} // namespace zazo
