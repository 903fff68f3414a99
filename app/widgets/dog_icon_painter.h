#pragma once

#include <QColor>
#include <QPainterPath>
#include <QSizeF>

class QPainter;

namespace zazo {

// The brand's dog head: a flat silhouette with pointed ears whose blaze, eyes and nose are
// cut out, so whatever lies behind the icon shows through them.
class DogIconPainter {
public:
    explicit DogIconPainter(QColor color) : color_(color) {}

    // Paints the head into the rectangle (0, 0)–(size) of the painter's current coordinates.
    void paint(QPainter &painter, QSizeF size) const;

    // The head outline on a canvas of the given size.
    static QPainterPath headPath(QSizeF size);

    QColor color() const { return color_; }

private:
    QColor color_;
};

} // namespace zazo
