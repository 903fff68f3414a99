#pragma once

#include "features/scanner/presentation/widgets/category_style.h"

#include "widgets/card_frame.h"

#include <QList>

class QLabel;

namespace zazo {

class ElidedLabel;

// One category on the overview: its folder symbol and share at the top, its title and
// "N Apps · size" at the bottom. A click or a key press on it asks for its details.
class CategoryCard : public CardFrame {
    Q_OBJECT
public:
    explicit CategoryCard(const CategoryShare &category, QWidget *parent = nullptr);

    AppCategory category() const { return category_; }
    QLabel *shareLabel() const { return share_; }
    ElidedLabel *titleLabel() const { return title_; }
    ElidedLabel *countLabel() const { return count_; }

Q_SIGNALS:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    AppCategory category_;
    QLabel *share_;
    ElidedLabel *title_;
    ElidedLabel *count_;
};

// Cards in equal cells at most 400 wide, each 1.5 times as wide as high, as many to a row
// as that allows; the rows follow the width on every resize.
class CategoryCardGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxCellWidth = 400;
    static constexpr double kAspect = 1.5;

    explicit CategoryCardGrid(int spacing, QWidget *parent = nullptr);

    void setCards(const QList<CategoryCard *> &cards);
    const QList<CategoryCard *> &cards() const { return cards_; }
    int columnsFor(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();
    int cellWidth(int width, int columns) const;

    int spacing_;
    QList<CategoryCard *> cards_;
};

} // namespace zazo
