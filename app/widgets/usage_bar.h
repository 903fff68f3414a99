#pragma once

#include "widgets/tone.h"

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace zazo {

// A horizontal bar with rounded ends, filled to a fraction of its width over a track.
// The fraction is kept as given (an overfull disk may pass more than 1); only the
// drawing is bounded to the track. Assistive technology reads it as a progress bar named by
// its accessible name (UsageBarAccessible).
class UsageBar : public QWidget {
    Q_OBJECT
public:
    UsageBar(double fraction, Tone fill, Tone track, QWidget *parent = nullptr);

    double fraction() const { return fraction_; }
    void setFraction(double fraction);
    // While set and the fraction is 0, a short segment sweeps along the track instead: work
    // has started but nothing can be measured yet. It animates only while visible.
    void setIndeterminateAtZero(bool on);
    bool isSweeping() const { return timer_.isActive(); }
    // The colours it is drawn in now.
    QColor fillColor() const { return fill_.resolve(palette()); }
    QColor trackColor() const { return track_.resolve(palette()); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    double fraction_;
    Tone fill_;
    Tone track_;
    bool indeterminateAtZero_ = false;
    QTimer timer_;
    int phase_ = 0;

    bool sweeps() const { return indeterminateAtZero_ && fraction_ == 0.0; }
    void followSweep();
};

} // namespace zazo
