#pragma once

#include "features/simulators/presentation/providers/simulator_delete_progress_notifier.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace zazo {

class ElidedLabel;

// What a removal run shows in the page's blocking overlay: which runtime of how many is
// being removed. The overlay draws the panel around it.
class SimulatorDeleteProgressPanel : public QWidget {
    Q_OBJECT
public:
    explicit SimulatorDeleteProgressPanel(QWidget *parent = nullptr);

    void setProgress(const SimulatorDeleteProgressState &progress);

    QString currentName() const;
    QString countText() const;
    QProgressBar *bar() const { return bar_; }

private:
    ElidedLabel *name_;
    QProgressBar *bar_;
    QLabel *count_;
};

} // namespace zazo
