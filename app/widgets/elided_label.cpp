#include "widgets/elided_label.h"

#include <QEvent>
#include <QPainter>

namespace zazo {

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setText(text);
}

void ElidedLabel::setText(const QString &text) {
    if (text == text_) return;
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QString ElidedLabel::elidedText() const {
    return fontMetrics().elidedText(text_, Qt::ElideRight, contentsRect().width());
}

void ElidedLabel::setColor(const QColor &color) {
    color_ = color;
    update();
}

QColor ElidedLabel::color() const { return color_.isValid() ? color_ : palette().color(QPalette::WindowText); }

QSize ElidedLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(text_) + 1 + m.left() + m.right(),
            fontMetrics().height() + m.top() + m.bottom()};
}

QSize ElidedLabel::minimumSizeHint() const {
    // Room for a character and the ellipsis: never wider than the text itself needs.
    const int least = fontMetrics().horizontalAdvance(QStringLiteral("W…"));
    const QSize full = sizeHint();
    return {std::min(full.width(), least), full.height()};
}

void ElidedLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(color());
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, elidedText());
}

void ElidedLabel::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) updateGeometry();
}

} // namespace zazo
