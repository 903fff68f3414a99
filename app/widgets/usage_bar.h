#pragma once

#include <QColor>
#include <QWidget>

namespace zazo {

// A horizontal bar with rounded ends, filled to a fraction of its width over a track.
// The fraction is kept as given (an overfull disk may pass more than 1); only the
// drawing is bounded to the track.
class UsageBar : public QWidget {
    Q_OBJECT
public:
    UsageBar(double fraction, QColor fill, QColor track, QWidget *parent = nullptr);

    double fraction() const { return fraction_; }
    QColor fillColor() const { return fill_; }
    QColor trackColor() const { return track_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double fraction_;
    QColor fill_;
    QColor track_;
};

} // namespace zazo
