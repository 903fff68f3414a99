#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace zazo {

// The brand mark: the dog head of DogIconPainter in a square of 1.3 × size, with an optional
// badge at the lower right. The badge reaches beyond the square, as a sticker on the corner
// would, so it is drawn by a small overlay on the parent widget, above the icon.
class CorvaneIcon : public QWidget {
    Q_OBJECT
public:
    CorvaneIcon(double size, QColor color, QString label = {}, QWidget *parent = nullptr);
    ~CorvaneIcon() override;

    double iconSize() const { return size_; }
    QColor color() const { return color_; }
    QString label() const { return label_; }

    // The element's exact square, 1.3 × size on each side.
    QSizeF elementSize() const { return {1.3 * size_, 1.3 * size_}; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Paints the whole element (head and badge) with the outer square's top-left at `origin`.
    static void paintElement(QPainter &painter, QPointF origin, double size, QColor color, const QString &label);
    // The badge's rounded rectangle, relative to the outer square's top-left; empty without a label.
    static QRectF badgeRect(double size, const QString &label);
    // Black on light colours (relative luminance above 0.6), white otherwise.
    static QColor badgeTextColor(QColor background);
    static double relativeLuminance(QColor color);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    class Badge;
    QPointF elementOrigin() const;
    void placeBadge();

    double size_;
    QColor color_;
    QString label_;
    QPointer<Badge> badge_;
};

} // namespace zazo
