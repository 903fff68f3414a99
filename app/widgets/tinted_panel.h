#pragma once

#include "widgets/tone.h"

#include <QColor>
#include <QWidget>

namespace zazo {

// A rounded rectangle of one colour behind whatever layout it holds: icon squares,
// badges, figure tiles, dividers.
class TintedPanel : public QWidget {
    Q_OBJECT
public:
    explicit TintedPanel(Tone tone, qreal radius = 0, QWidget *parent = nullptr);

    // The colour it is painted in now.
    QColor color() const { return tone_.resolve(palette()); }
    void setTone(Tone tone);
    // A line of `tone` along the edge, inside the panel; none by default.
    void setBorder(Tone tone, qreal width = 1);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Tone tone_;
    qreal radius_;
    Tone border_ = Tone::none();
    qreal borderWidth_ = 0;
};

} // namespace zazo
