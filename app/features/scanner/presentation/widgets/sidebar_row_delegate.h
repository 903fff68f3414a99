#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace zazo {

// A sidebar row as the system's source list draws it: a rounded highlight inset from the
// list's edges behind the selected (or hovered) row, the glyph, then the label. Painted here
// rather than from a style sheet, which would route both sidebar lists through the style-sheet
// engine at every start.
class SidebarRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    struct Colors {
        QColor text;
        QColor selection;
        QColor hover;
    };
    void setColors(const Colors &colors) { colors_ = colors; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    Colors colors_;
};

} // namespace zazo
