#pragma once

#include "widgets/tone.h"

#include <QColor>
#include <QWidget>

class QLabel;

namespace zazo {

class ProgressCircle;

// A small rounded label: a tinted background, an optional border, an optional spinner before
// the text, and the text in small bold type of the given colour. State badges, counts, tags.
class Badge : public QWidget {
    Q_OBJECT
public:
    struct Look {
        Tone text;
        Tone tint;
        Tone border = Tone::none();
        bool spinner = false;
    };

    Badge(const QString &text, Look look, QWidget *parent = nullptr);

    QString text() const;
    const Look &look() const { return look_; }
    // New tones for the same badge, as when its state changes.
    void setLook(Tone text, Tone tint, Tone border = Tone::none());
    ProgressCircle *spinner() const { return spinner_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTextColor();

    Look look_;
    QLabel *label_;
    ProgressCircle *spinner_ = nullptr;
};

} // namespace zazo
