/*
 * Draws the overview's category cards and lays them out in a grid that follows its width. A card
 * takes its texts and colour from one CategoryShare when it is built and does not refresh them, so
 * new figures mean new cards, handed over through setCards(). Mouse and keyboard both end in
 * activated(), which carries no data; the receiver asks the card for category(). In the grid,
 * columnsFor() and cellWidth() serve both heightForWidth() and arrange(), so the height promised
 * to the parent layout matches the cells that are placed.
 */
#include "features/scanner/presentation/widgets/category_card.h"

#include "core/format/size_text.h"
#include "widgets/elided_label.h"
#include "widgets/material_icon.h"
#include "widgets/system_colors.h"
#include "widgets/widget_parts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <cmath>

namespace zazo {

using namespace WidgetParts;

CategoryCard::CategoryCard(const CategoryShare &category, QWidget *parent)
    : CardFrame(parent), category_(category.category) {
    setObjectName(QStringLiteral("categoryCard"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    const QColor color = categoryColor(category.category);
    const QString title = categoryTitle(category.category);
    const QString count = QString::number(category.apps.size()) + QStringLiteral(" Apps · ")
                          + SizeText::oneDecimal(category.total);
    // The card is one focusable control, so its name and figures are given here as a whole for
    // assistive tools.
    setAccessibleName(title);
    setAccessibleDescription(shareText(category.share) + QStringLiteral(", ") + count);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(4);
    auto *top = new QHBoxLayout;
    // A circle: the corner radius is half the side.
    top->addWidget(iconSquare(MaterialIcon::folder, 22, color, SystemColors::withOpacity(color, 0.1), 40, title, 20), 0,
                   Qt::AlignTop);
    top->addStretch(1);
    share_ = text(shareText(category.share), color, QFont::Bold, 1);
    share_->setObjectName(QStringLiteral("shareText"));
    top->addWidget(share_, 0, Qt::AlignTop);
    column->addLayout(top);
    // Takes up the spare height, so the title and count stay at the bottom of a tall cell.
    column->addStretch(1);
    title_ = elidedText(title, Tone::text(), QFont::Bold);
    title_->setObjectName(QStringLiteral("categoryTitle"));
    column->addWidget(title_);
    count_ = elidedText(count, Tone::text(0.6), QFont::Normal, -1);
    count_->setObjectName(QStringLiteral("categoryCount"));
    column->addWidget(count_);
}

// Activation comes on release, and only inside the card: pressing, dragging off and letting go
// does nothing. Other buttons go on to the base class.
void CategoryCard::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        Q_EMIT activated();
        return;
    }
    CardFrame::mouseReleaseEvent(event);
}

void CategoryCard::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        Q_EMIT activated();
        return;
    default:
        CardFrame::keyPressEvent(event);
    }
}

// Without the height-for-width flag in the size policy, a parent layout would not ask
// heightForWidth() and the rows could be cut off.
CategoryCardGrid::CategoryCardGrid(int spacing, QWidget *parent) : QWidget(parent), spacing_(spacing) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Takes over the cards and deletes the previous ones at once, so a card from the last call must
// not be passed again. setParent() hides a widget, hence the show(). arrange() is called directly
// because a new set of cards need not change the grid's size, and then no resize event comes.
void CategoryCardGrid::setCards(const QList<CategoryCard *> &cards) {
    qDeleteAll(cards_);
    cards_ = cards;
    for (CategoryCard *card : cards_) {
        card->setParent(this);
        card->show();
    }
    updateGeometry();
    arrange();
}

int CategoryCardGrid::columnsFor(int width) const {
    // The fewest columns that keep every cell at most kMaxCellWidth wide.
    const int columns = int(std::ceil(double(width + spacing_) / double(kMaxCellWidth + spacing_)));
    return std::max(1, columns);
}

// Rounds down, so up to columns - 1 pixels stay free at the right: 900 wide in 3 columns with gaps
// of 16 gives 868 / 3 = 289.
int CategoryCardGrid::cellWidth(int width, int columns) const {
    return std::max(0, (width - (columns - 1) * spacing_) / columns);
}

int CategoryCardGrid::heightForWidth(int width) const {
    if (cards_.isEmpty()) return 0;
    const int columns = columnsFor(width);
    // Division rounded up: 4 cards in 3 columns need (4 + 2) / 3 = 2 rows.
    const int rows = int((cards_.size() + columns - 1) / columns);
    const int cellHeight = int(std::lround(cellWidth(width, columns) / kAspect));
    return rows * cellHeight + (rows - 1) * spacing_;
}

QSize CategoryCardGrid::sizeHint() const {
    // Exactly two full cells and the gap between them, which columnsFor() resolves to 2 columns.
    const int width = 2 * kMaxCellWidth + spacing_;
    return {width, heightForWidth(width)};
}

QSize CategoryCardGrid::minimumSizeHint() const { return {150, heightForWidth(150)}; }

void CategoryCardGrid::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    arrange();
}

// Fills row by row from the left. With 3 columns, card 4 lands in row 1, column 1.
void CategoryCardGrid::arrange() {
    const int columns = columnsFor(width());
    const int cell = cellWidth(width(), columns);
    const int cellHeight = int(std::lround(cell / kAspect));
    for (qsizetype i = 0; i < cards_.size(); ++i) {
        const int row = int(i / columns);
        const int column = int(i % columns);
        cards_.at(i)->setGeometry(column * (cell + spacing_), row * (cellHeight + spacing_), cell, cellHeight);
    }
}

} // namespace zazo
