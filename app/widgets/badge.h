#pragma once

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
        QColor text;
        QColor tint;
        QColor border; // invalid: no border
        bool spinner = false;
    };

    Badge(const QString &text, Look look, QWidget *parent = nullptr);

    QString text() const;
    const Look &look() const { return look_; }
    // New colours for the same badge, as after a light/dark switch.
    void setColors(const QColor &text, const QColor &tint, const QColor &border = QColor());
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
