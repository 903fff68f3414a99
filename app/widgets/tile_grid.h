#pragma once

#include <QList>
#include <QWidget>

namespace zazo {

// Tiles of equal width side by side, as many to a row as fit their natural width: all in one
// row on a wide card, fewer per row (the last row's tiles share its width) as the card
// narrows, one per row at the narrowest. The arrangement follows the width on every resize;
// the tiles themselves are never rebuilt.
class TileGrid : public QWidget {
    Q_OBJECT
public:
    explicit TileGrid(int spacing, QWidget *parent = nullptr);

    void addTile(QWidget *tile);
    // How many tiles share a row at `width`.
    int columnsFor(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int widestTile() const;
    int rowHeight(int firstTile, int columns) const;
    void arrange();

    int spacing_;
    QList<QWidget *> tiles_;
};

} // namespace zazo
