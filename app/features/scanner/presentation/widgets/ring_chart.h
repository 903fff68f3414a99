#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

namespace zazo {

// A ring of sections around a hole that holds a caption and a figure. Sections are drawn
// clockwise from the top in the order given, each `kDepth` deep around a hole of
// `kHoleRadius`, with `kGap` between neighbours and its label inside it. A change of the
// values animates linearly over 150 ms. Values below 0 are drawn as 0; with nothing above 0
// the ring is an empty track.
class RingChart : public QWidget {
    Q_OBJECT
public:
    struct Section {
        double value = 0;
        QColor color;
        QString label;
        bool operator==(const Section &) const = default;
    };

    static constexpr double kHoleRadius = 70;
    static constexpr double kDepth = 50;
    static constexpr double kGap = 2;
    static constexpr int kAnimationMs = 150;

    explicit RingChart(QWidget *parent = nullptr);

    void setSections(const QList<Section> &sections);
    const QList<Section> &sections() const { return sections_; }
    void setCenterText(const QString &caption, const QString &figure);
    QString caption() const { return caption_; }
    QString figure() const { return figure_; }
    bool isAnimating() const { return animation_.state() == QVariantAnimation::Running; }

    // Each section's start and span in degrees (clockwise from the top) as drawn at animation
    // progress `t` (1 = the current values): spans add up to 360 less the gaps, or are all 0.
    QList<QPair<double, double>> sectionAngles(double t = 1.0) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateAccessibleText();

    QList<Section> sections_;
    QList<double> previous_; // drawn values when the last change started
    QString caption_;
    QString figure_;
    QVariantAnimation animation_;
    double progress_ = 1.0;
};

} // namespace zazo
