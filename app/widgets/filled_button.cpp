/*
 * Replaces the native button look with a rounded tone fill, an optional glyph and elided text.
 * sizeHint and paintEvent add up the same widths, so a button at its hint shows its text whole,
 * centred with the glyph as one group.
 */
#include "widgets/filled_button.h"

#include "widgets/material_icon.h"
#include "widgets/system_colors.h"

#include <QPainter>

namespace zazo {
namespace {
constexpr int kPaddingX = 16;
constexpr int kPaddingY = 7;
constexpr int kGap = 6;
constexpr qreal kRadius = 7;
} // namespace

FilledButton::FilledButton(const QString &text, Tone fill, QWidget *parent) : QPushButton(text, parent), fill_(fill) {
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint when the pointer enters or leaves, which the underMouse() shade depends on.
    setAttribute(Qt::WA_Hover);
}

void FilledButton::setGlyph(char16_t glyph) {
    glyph_ = glyph;
    updateGeometry();
    update();
}

int FilledButton::glyphSize() const { return fontMetrics().height() + 2; }

QSize FilledButton::sizeHint() const {
    int width = fontMetrics().horizontalAdvance(text()) + 2 * kPaddingX;
    if (glyph_) width += glyphSize() + kGap;
    return {width, fontMetrics().height() + 2 * kPaddingY};
}

void FilledButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = fillColor();
    // Disabled is tested first, so hovering has no effect then; pressed comes before hover because
    // the pointer is usually over a pressed button.
    if (!isEnabled()) fill = SystemColors::withOpacity(fill, 0.45);
    else if (isDown()) fill = fill.darker(115);
    else if (underMouse()) fill = fill.lighter(108);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);

    const QColor ink = isEnabled() ? QColor(Qt::white) : QColor(255, 255, 255, 170);
    painter.setPen(ink);
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int contentWidth = textWidth + (glyph_ ? glyphSize() + kGap : 0);
    // At width 110 with content 100 and no glyph, centring gives 5, raised to 8; the text is then
    // elided to 110 - 8 - 8 = 94.
    int x = std::max(kPaddingX / 2, (width() - contentWidth) / 2);
    if (glyph_) {
        painter.setFont(MaterialIcon::font(glyphSize()));
        painter.drawText(QRect(x, 0, glyphSize(), height()), Qt::AlignCenter, MaterialIcon::glyph(glyph_));
        x += glyphSize() + kGap;
    }
    painter.setFont(font());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, width() - x - kPaddingX / 2);
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
}

} // namespace zazo
