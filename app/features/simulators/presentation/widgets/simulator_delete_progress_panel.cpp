/*
 * Builds a column of circle, title, name, bar and count once in the constructor, then touches only
 * the last three on each setProgress call. The widget keeps no copy of the progress: currentName
 * and countText read back what the labels hold. The constructor ends by pushing a default state,
 * so the name, bar and count agree before the first real update.
 */
#include "features/simulators/presentation/widgets/simulator_delete_progress_panel.h"

#include "widgets/elided_label.h"
#include "widgets/progress_circle.h"
#include "widgets/system_colors.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace zazo {

SimulatorDeleteProgressPanel::SimulatorDeleteProgressPanel(QWidget *parent)
    : QWidget(parent), name_(new ElidedLabel), bar_(new QProgressBar), count_(new QLabel) {
    setObjectName(QStringLiteral("deleteProgressPanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *circle = new ProgressCircle(32);
    circle->setObjectName(QStringLiteral("panelProgressCircle"));
    column->addWidget(circle, 0, Qt::AlignHCenter);

    auto *title = new QLabel(QStringLiteral("Removendo Runtime do Simulador..."));
    title->setObjectName(QStringLiteral("panelTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    QFont bold = title->font();
    bold.setBold(true);
    // A font sized in pixels reports a point size of -1, and adding to that would ask for an
    // invalid size, so such a font only turns bold.
    if (bold.pointSizeF() > 0) bold.setPointSizeF(bold.pointSizeF() + 1);
    title->setFont(bold);
    column->addWidget(title);

    name_->setObjectName(QStringLiteral("panelName"));
    name_->setTone(Tone::text(0.75));
    column->addWidget(name_, 0, Qt::AlignHCenter);

    bar_->setObjectName(QStringLiteral("panelBar"));
    bar_->setTextVisible(false);
    bar_->setFixedHeight(6);
    column->addWidget(bar_);

    count_->setObjectName(QStringLiteral("panelCount"));
    count_->setAlignment(Qt::AlignCenter);
    column->addWidget(count_);
    setProgress({});
}

void SimulatorDeleteProgressPanel::setProgress(const SimulatorDeleteProgressState &progress) {
    name_->setText(progress.currentName);
    // An empty bar until the run knows its length.
    bar_->setRange(0, std::max(progress.total, 1));
    // QProgressBar ignores a value outside its range, hence the clamp: with total 3, a current of
    // 5 shows as 3. With total 0 the range is 0 to 1 and the value 0, because a range of 0 to 0
    // would turn the bar into a busy indicator.
    bar_->setValue(progress.total > 0 ? std::clamp(progress.current, 0, progress.total) : 0);
    count_->setText(QString::number(progress.current) + QStringLiteral(" de ") + QString::number(progress.total));
}

QString SimulatorDeleteProgressPanel::currentName() const { return name_->text(); }

QString SimulatorDeleteProgressPanel::countText() const { return count_->text(); }

} // namespace zazo
