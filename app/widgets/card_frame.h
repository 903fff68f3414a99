#pragma once

#include <QFrame>

namespace zazo {

// The panel that every card sits on: rounded, with a thin border and a soft shadow drawn
// inside the widget's own margins (no graphics effect, so grab() and nesting stay cheap).
// Give it a layout as usual; the layout's margins are the padding inside the panel.
class CardFrame : public QFrame {
    Q_OBJECT
public:
    explicit CardFrame(QWidget *parent = nullptr);

    static constexpr int kCornerRadius = 12;
    // How far the panel sits inside the widget's left and right edges (room for the shadow).
    static constexpr int kShadowInset = 6;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zazo
