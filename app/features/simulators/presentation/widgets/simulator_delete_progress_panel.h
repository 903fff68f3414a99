#pragma once

#include "features/simulators/presentation/providers/simulator_delete_progress_notifier.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace zazo {

class ElidedLabel;

// What a removal run shows over the page: which runtime of how many is being removed.
// At most 360 points wide, on the window background.
class SimulatorDeleteProgressPanel : public QWidget {
    Q_OBJECT
public:
    explicit SimulatorDeleteProgressPanel(QWidget *parent = nullptr);

    void setProgress(const SimulatorDeleteProgressState &progress);

    QString currentName() const;
    QString countText() const;
    QProgressBar *bar() const { return bar_; }

    static constexpr int kMaxWidth = 360;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ElidedLabel *name_;
    QProgressBar *bar_;
    QLabel *count_;
};

} // namespace zazo
