/*
 * Draws text shortened to the width at hand. The line breaking sits in linesFor, which painting,
 * elidedText and heightForWidth share, so measured height and drawn lines agree. Lines are not
 * cached but worked out again on each call; setters that affect the size also have to notify the
 * layout with updateGeometry.
 */
#include "widgets/elided_label.h"

#include "widgets/ink_metrics.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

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

QString ElidedLabel::elidedText() const { return linesFor(contentsRect().width()).join(QLatin1Char('\n')); }

void ElidedLabel::setMaximumLines(int lines) {
    // Zero and negative counts become 1, which keeps maxLines_ - 1 in linesFor from going below
    // zero.
    maxLines_ = std::max(1, lines);
    // A fixed height would follow sizeHint, which measures one line only.
    setSizePolicy(QSizePolicy::Preferred, maxLines_ > 1 ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    updateGeometry();
    update();
}

void ElidedLabel::setElideMode(Qt::TextElideMode mode) {
    elideMode_ = mode;
    update();
}

QStringList ElidedLabel::linesFor(int width) const {
    const QFontMetrics metrics = fontMetrics();
    if (maxLines_ == 1) return {metrics.elidedText(text_, elideMode_, width)};
    QTextLayout layout(text_, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        // With three lines allowed this holds once two are stored: everything from the third
        // line's start is elided as one string. The chosen elide mode plays no part here.
        if (lines.size() == maxLines_ - 1) {
            // The last allowed line takes the rest of the text, cut to fit.
            lines.append(metrics.elidedText(text_.mid(line.textStart()), Qt::ElideRight, width));
            break;
        }
        lines.append(text_.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    // Callers get at least one entry, so empty text still has a line's height.
    if (lines.isEmpty()) lines.append(QString());
    return lines;
}

int ElidedLabel::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const int lines = int(linesFor(width - m.left() - m.right()).size());
    // The last line's underscores and descenders may hang below its share of the spacing.
    const int spacing = fontMetrics().lineSpacing();
    // With spacing 16 and an ink height of 18, two lines need max(32, 16 + 18) = 34 pixels.
    const int height = std::max(lines * spacing, (lines - 1) * spacing + inkLineHeight(fontMetrics()));
    return height + m.top() + m.bottom();
}

void ElidedLabel::setTone(Tone tone) {
    if (tone == tone_) return;
    tone_ = tone;
    update();
}

QColor ElidedLabel::color() const {
    const QColor resolved = tone_.resolve(palette());
    return resolved.isValid() ? resolved : palette().color(QPalette::WindowText);
}

QSize ElidedLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(text_) + 1 + m.left() + m.right(),
            inkLineHeight(fontMetrics()) + m.top() + m.bottom()};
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
    if (maxLines_ == 1) {
        // Centred by its ink, not by the font's height, on a whole pixel: an underscore that
        // hangs below the font's descent stays inside the line.
        const QRect area = contentsRect();
        // In a 24 pixel area with ink height 18 and ascent 14, the baseline lies 3 + 14 = 17
        // pixels below the top.
        const int baseline = area.top() + (area.height() - inkLineHeight(fontMetrics())) / 2 + fontMetrics().ascent();
        painter.drawText(QPoint(area.left(), baseline), elidedText());
        return;
    }
    const QRect area = contentsRect();
    const int spacing = fontMetrics().lineSpacing();
    int top = area.top();
    for (const QString &line : linesFor(area.width())) {
        painter.drawText(QRect(area.left(), top, area.width(), spacing), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += spacing;
    }
}

void ElidedLabel::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    // Both size hints are measured with the font, so the layout has to ask again.
    if (event->type() == QEvent::FontChange) updateGeometry();
}

} // namespace zazo
