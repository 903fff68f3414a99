#pragma once

#include <QPointer>
#include <QWidget>

namespace zazo {

// A dimming layer over one widget while that widget must not be used: black at the given
// opacity, with a rounded panel in the middle (window background, radius 12, soft shadow,
// at most `maxPanelWidth` wide) that holds whatever the page puts in it. While active, the
// covered widget and everything inside it take no mouse, wheel or key input, and keyboard
// focus leaves it; the panel's own content stays usable. It follows the covered widget's
// size. Inactive, it is hidden and costs nothing.
class BlockingOverlay : public QWidget {
    Q_OBJECT
public:
    BlockingOverlay(QWidget *covered, double opacity, int maxPanelWidth);

    // Room between the panel's edge and its content.
    static constexpr int kPanelPadding = 24;

    // The panel's content; the overlay takes ownership and deletes what was there before.
    void setPanelContent(QWidget *content);
    QWidget *panel() const { return panel_; }

    void setActive(bool active);
    bool isActive() const { return !isHidden(); }

    double opacity() const { return opacity_; }

    static constexpr int kCornerRadius = 12;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void layoutPanel();
    bool isBlocked(QObject *receiver) const;

    QPointer<QWidget> covered_;
    double opacity_;
    int maxPanelWidth_;
    QWidget *panel_;
    QPointer<QWidget> content_;
};

} // namespace zazo
