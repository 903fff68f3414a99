/*
 * Arranges child widgets in rows of equal-width tiles without a QLayout. The column count comes
 * from the width and the widest size hint, and both the height reported to the outer layout and
 * the actual placement are built on it, so the two agree. Adding a tile, a resize or a layout
 * request places the tiles again.
 */
#include "widgets/tile_grid.h"

#include <QEvent>

#include <algorithm>

namespace zazo {

TileGrid::TileGrid(int spacing, QWidget *parent) : QWidget(parent), spacing_(spacing) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag an outer layout would not ask for the height that goes with a width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TileGrid::addTile(QWidget *tile) {
    tile->setParent(this);
    tiles_.append(tile);
    updateGeometry();
    arrange();
}

int TileGrid::widestTile() const {
    int widest = 0;
    for (const QWidget *tile : tiles_) widest = std::max(widest, tile->sizeHint().width());
    return widest;
}

// Tries the largest count first. With three tiles, a widest hint of 100 and spacing 10, three
// columns need 320 and two need 210, so a width of 300 gives two. The result is at least 1, even
// without tiles, which keeps the loops that step by it moving.
int TileGrid::columnsFor(int width) const {
    const int widest = widestTile();
    for (int columns = int(tiles_.size()); columns > 1; --columns) {
        if (columns * widest + (columns - 1) * spacing_ <= width) return columns;
    }
    return 1;
}

int TileGrid::rowHeight(int firstTile, int columns) const {
    int height = 0;
    const int end = std::min(int(tiles_.size()), firstTile + columns);
    for (int i = firstTile; i < end; ++i) height = std::max(height, tiles_.at(i)->sizeHint().height());
    return height;
}

int TileGrid::heightForWidth(int width) const {
    const int columns = columnsFor(width);
    int height = 0;
    for (int first = 0; first < tiles_.size(); first += columns) {
        if (first > 0) height += spacing_;
        height += rowHeight(first, columns);
    }
    return height;
}

QSize TileGrid::sizeHint() const {
    const int count = int(tiles_.size());
    // The natural width is that of all tiles in one row, each as wide as the widest.
    const int width = count > 0 ? count * widestTile() + (count - 1) * spacing_ : 0;
    return {width, heightForWidth(width)};
}

QSize TileGrid::minimumSizeHint() const {
    int narrowest = 0;
    for (const QWidget *tile : tiles_) narrowest = std::max(narrowest, tile->minimumSizeHint().width());
    return {narrowest, heightForWidth(narrowest)};
}

bool TileGrid::event(QEvent *event) {
    // A tile's size changed (font, text): there is no layout to notice it, so do its job.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        arrange();
    }
    return QWidget::event(event);
}

void TileGrid::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    arrange();
}

void TileGrid::arrange() {
    const int columns = columnsFor(width());
    int y = 0;
    for (int first = 0; first < tiles_.size(); first += columns) {
        const int inRow = std::min(columns, int(tiles_.size()) - first);
        const int height = rowHeight(first, columns);
        // Spread the rounding remainder over the first tiles so the row ends flush on the right.
        const int free = width() - (inRow - 1) * spacing_;
        int x = 0;
        for (int i = 0; i < inRow; ++i) {
            // At width 120 with spacing 10 and three tiles, 100 is free: the tiles get 34, 33 and
            // 33, and the last one ends at 120.
            const int tileWidth = free / inRow + (i < free % inRow ? 1 : 0);
            tiles_.at(first + i)->setGeometry(x, y, tileWidth, height);
            x += tileWidth + spacing_;
        }
        y += height + spacing_;
    }
}

} // namespace zazo
