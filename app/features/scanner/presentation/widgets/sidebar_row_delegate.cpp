#include "features/scanner/presentation/widgets/sidebar_row_delegate.h"

#include <QPainter>

namespace zazo {

namespace {
// The highlight's inset from the row's edges, its corner radius, and where the glyph and the
// label start inside it.
constexpr int kInsetX = 8;
constexpr int kInsetY = 1;
constexpr qreal kRadius = 6;
constexpr int kGlyphLeft = 9;
constexpr int kLabelGap = 6;
constexpr int kLabelRight = 3;
} // namespace

void SidebarRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const bool selected = item.state & QStyle::State_Selected;
    const bool hovered = item.state & QStyle::State_MouseOver;
    const QRect box = item.rect.adjusted(kInsetX, kInsetY, -kInsetX, -kInsetY);

    painter->save();
    if (selected || hovered) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(selected ? colors_.selection : colors_.hover);
        painter->drawRoundedRect(box, kRadius, kRadius);
        painter->setRenderHint(QPainter::Antialiasing, false);
    }
    const QSize glyph = item.decorationSize;
    const QRect glyphArea(QPoint(box.left() + kGlyphLeft, box.top() + (box.height() - glyph.height()) / 2), glyph);
    item.icon.paint(painter, glyphArea, Qt::AlignCenter, selected ? QIcon::Selected : QIcon::Normal);

    // The label sits a pixel above the highlight's centre, level with the glyph's optical middle.
    const QRect labelArea(QPoint(glyphArea.right() + 1 + kLabelGap, box.top() - 1),
                          QPoint(box.right() - kLabelRight, box.bottom() - 1));
    painter->setFont(item.font);
    painter->setPen(selected ? QColor(Qt::white) : colors_.text);
    painter->drawText(labelArea, Qt::AlignLeft | Qt::AlignVCenter,
                      item.fontMetrics.elidedText(item.text, Qt::ElideRight, labelArea.width()));
    painter->restore();
}

} // namespace zazo
