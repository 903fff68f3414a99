#pragma once

#include <QTimer>
#include <QWidget>

namespace zazo {

// The indeterminate spinning circle shown while something loads. It only animates while
// it is visible, so a page kept alive in the background costs nothing.
class ProgressCircle : public QWidget {
    Q_OBJECT
public:
    explicit ProgressCircle(int diameter = 28, QWidget *parent = nullptr);

    bool isSpinning() const { return timer_.isActive(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer timer_;
    int angle_ = 0;
};

} // namespace zazo
