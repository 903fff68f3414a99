#pragma once

#include <QColor>
#include <QWidget>

namespace zazo {

// A rounded rectangle of one colour behind whatever layout it holds: icon squares,
// badges, figure tiles, dividers.
class TintedPanel : public QWidget {
    Q_OBJECT
public:
    explicit TintedPanel(QColor color, qreal radius = 0, QWidget *parent = nullptr);

    QColor color() const { return color_; }
    void setColor(QColor color);
    // A line of `color` along the edge, inside the panel; none by default.
    void setBorder(QColor color, qreal width = 1);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor color_;
    qreal radius_;
    QColor border_;
    qreal borderWidth_ = 0;
};

} // namespace zazo
