/*
 * Lists the Downloads entries with a check mark, a kind icon, a name and a size. Data comes from
 * the item model through the filter proxy, and the delegate paints each row straight from the
 * model's roles. A click or Space ends in toggle(), which passes the entry's path to the callback.
 * The view never changes the selection itself: a row looks different once the model's SelectedRole
 * does.
 */
#include "features/scanner/presentation/widgets/downloads_list_view.h"

#include "features/scanner/presentation/widgets/downloads_filter.h"
#include "features/scanner/presentation/widgets/scanner_item_model.h"
#include "features/scanner/presentation/widgets/scanner_row_painter.h"
#include "widgets/material_icon.h"
#include "widgets/system_colors.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace zazo {

namespace {
// Two glyphs and their gaps put the name 16 + 20 + 10 + 20 + 10 = 76 pixels from the row's left
// edge.
constexpr int kSidePadding = 16;
constexpr int kGap = 10;
constexpr int kGlyph = 20;

class DownloadsRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The height is the same for all rows, which the view's uniform item sizes rely on.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override {
        return {200, DownloadsListView::kRowHeight};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        const QPalette &palette = option.palette;
        const QRect row = option.rect;
        const QColor accent = palette.color(QPalette::Highlight);
        // Read from the model, not from option.state: the view runs with NoSelection, so Qt's own
        // selected flag says nothing here.
        const bool selected = index.data(ScannerItemModel::SelectedRole).toBool();
        // The painter is shared between rows, so the pen, font and render hint set below must not
        // leak into the next one.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (selected) painter->fillRect(row, SystemColors::withOpacity(accent, 0.1));
        // The focus mark appears only when the focus was moved by keyboard, not after a plain
        // click.
        if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange))
            ScannerRowPainter::paintFocus(*painter, row, palette);

        int left = row.left() + kSidePadding;
        // QRect's centre rounds down for an even height, hence the + 1: in a row 40 high starting
        // at 0 it is 19, and the glyph covers 10 to 29.
        const QRect glyphArea(left, row.center().y() - kGlyph / 2 + 1, kGlyph, kGlyph);
        MaterialIcon::paint(*painter, glyphArea, selected ? MaterialIcon::checkCircle : MaterialIcon::radioButtonUnchecked,
                            selected ? accent : SystemColors::grey(palette));
        left += kGlyph + kGap;
        ScannerRowPainter::paintKindIcon(*painter, glyphArea.translated(left - glyphArea.left(), 0),
                                         index.data(ScannerItemModel::IsDirectoryRole).toBool(),
                                         SystemColors::withOpacity(palette.color(QPalette::WindowText), 0.6));
        left += kGlyph + kGap;

        const QString size = index.data(ScannerItemModel::SizeTextRole).toString();
        const QFontMetrics metrics(option.font);
        const int sizeWidth = metrics.horizontalAdvance(size);
        // QRect::right() is the last pixel inside, hence the + 1. In a row 400 wide a size text of
        // 50 starts at 334 and ends 16 pixels short of the edge.
        const int sizeLeft = row.right() - kSidePadding - sizeWidth + 1;
        painter->setFont(option.font);
        painter->setPen(SystemColors::withOpacity(palette.color(QPalette::WindowText), 0.55));
        painter->drawText(QRect(sizeLeft, row.top(), sizeWidth, row.height()), Qt::AlignVCenter | Qt::AlignRight, size);

        // The size is placed first and the name gets what is left, here 334 - 10 - 76 = 248
        // pixels. In a very narrow row the result would be negative, so it stops at 0.
        const int nameWidth = std::max(0, sizeLeft - kGap - left);
        painter->setPen(palette.color(QPalette::WindowText));
        painter->drawText(QRect(left, row.top(), nameWidth, row.height()), Qt::AlignVCenter | Qt::AlignLeft,
                          metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, nameWidth));
        ScannerRowPainter::paintDivider(*painter, row, palette, 0);
        painter->restore();
    }
};
} // namespace

// The model and the proxy are not given a parent here, so they remain the caller's and must stay
// alive while the view shows them.
DownloadsListView::DownloadsListView(ScannerItemModel *model, DownloadsFilterProxy *proxy, ToggleAction onToggle,
                                     QWidget *parent)
    : QListView(parent), onToggle_(std::move(onToggle)) {
    setObjectName(QStringLiteral("downloadsList"));
    setAccessibleName(QStringLiteral("Downloads"));
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    // Ticks live in the item model. A selection kept by the view as well would be a second one
    // that could disagree.
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundRole(QPalette::Window);
    viewport()->setBackgroundRole(QPalette::Window);
    setItemDelegate(new DownloadsRowDelegate(this));
    proxy->setSourceModel(model);
    setModel(proxy);
    connect(this, &QListView::clicked, this, &DownloadsListView::toggle);
}

// Space does for the current row what a click does; other keys, such as the arrows, keep the
// list's usual behaviour.
void DownloadsListView::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Space && currentIndex().isValid()) {
        toggle(currentIndex());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

// The index belongs to the proxy, so its row number depends on the filter. The path names the
// entry whatever the filter is.
void DownloadsListView::toggle(const QModelIndex &index) {
    if (!index.isValid() || !onToggle_) return;
    // Called through a copy, so the function stays alive even if the action replaces the list or
    // destroys this view. Nothing of the view is used after the call.
    const ToggleAction action = onToggle_;
    action(index.data(ScannerItemModel::PathRole).toString());
}

} // namespace zazo
