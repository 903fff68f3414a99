#pragma once

#include <QWidget>

namespace zazo {

// The first line of a device row: the volume's name, then its kind badge. When the line runs
// short the name gives way first, down to half the line (or ten characters); then the badge,
// down to a few characters of its own. Past that the badge steps aside (the row's icon still
// tells the kind, and carries it as its accessible name) and the name takes the whole line.
// Both children are expected to cut their own text (ElidedLabel) when given less than they ask.
class DeviceTitleLine : public QWidget {
    Q_OBJECT
public:
    DeviceTitleLine(QWidget *name, QWidget *badge, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();

    static constexpr int kSpacing = 8;
    QWidget *name_;
    QWidget *badge_;
};

} // namespace zazo
