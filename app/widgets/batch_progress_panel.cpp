/*
 * Lays out the progress display once from the chosen look, then refreshes it through setProgress,
 * which derives the texts, the bar and the Stop button from one progress state. Parts the look
 * leaves out are never created, so their pointers stay null and each refresh checks them. The
 * panel does not stop anything: it passes the click on and shows the outcome when the next state
 * arrives.
 */
#include "widgets/batch_progress_panel.h"

#include "widgets/elided_label.h"
#include "widgets/progress_circle.h"
#include "widgets/widget_parts.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zazo {

// The argument is moved into look_, which is declared first, so the later initialisers and the
// body must read look_ and not the parameter.
BatchProgressPanel::BatchProgressPanel(Look look, QWidget *parent)
    : QWidget(parent), look_(std::move(look)), title_(WidgetParts::text(look_.title, Tone::text(), QFont::Bold, look_.titleGrowth)),
      bar_(new QProgressBar), stop_(WidgetParts::pushButton(look_.stopText)) {
    setObjectName(QStringLiteral("deleteProgressPanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look_.circle ? 12 : 10);

    if (look_.circle) {
        auto *circle = new ProgressCircle(32);
        circle->setObjectName(QStringLiteral("panelProgressCircle"));
        column->addWidget(circle, 0, Qt::AlignHCenter);
    }
    title_->setObjectName(QStringLiteral("progressTitle"));
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    column->addWidget(title_);
    if (look_.nameLine) {
        name_ = new ElidedLabel;
        name_->setObjectName(QStringLiteral("progressName"));
        name_->setTone(Tone::text(0.75));
        column->addWidget(name_, 0, Qt::AlignHCenter);
    }
    bar_->setObjectName(QStringLiteral("progressBar"));
    bar_->setTextVisible(false);
    bar_->setFixedHeight(look_.barHeight);
    bar_->setAccessibleName(look_.title);
    column->addWidget(bar_);
    // Labels only once the layout has given them a parent: shown without one, a label is a
    // window of its own, which flashes on screen and cancels a quit the last window's close
    // has asked for.
    if (look_.count != Count::none) {
        count_ = WidgetParts::text({}, Tone::grey());
        count_->setObjectName(QStringLiteral("progressCount"));
        count_->setAlignment(Qt::AlignCenter);
        column->addWidget(count_);
    }
    if (look_.percent) {
        percent_ = WidgetParts::text({}, Tone::grey());
        percent_->setObjectName(QStringLiteral("progressPercent"));
        percent_->setAlignment(Qt::AlignCenter);
        column->addWidget(percent_);
    }
    stop_->setObjectName(QStringLiteral("stopButton"));
    column->addWidget(stop_, 0, Qt::AlignHCenter);
    connect(stop_, &QPushButton::clicked, this, &BatchProgressPanel::stopRequested);
    // Puts every part into a consistent state before the first real progress arrives. It must come
    // last, since it writes to the optional labels created above.
    setProgress({});
}

// The division is done in doubles: 1 of 8 gives 12.5, where integers would give 0. A total of zero
// is answered first, so nothing is divided by it.
double BatchProgressPanel::percent(const BatchProgressState &progress) {
    return progress.total == 0 ? 0.0 : double(progress.processed) / double(progress.total) * 100.0;
}

QString BatchProgressPanel::percentText(const BatchProgressState &progress) {
    return QString::number(std::llround(percent(progress))) + QLatin1Char('%');
}

void BatchProgressPanel::setProgress(const BatchProgressState &progress) {
    // One non-empty part is enough to make the title follow the current step; with both empty the
    // constructor's fixed title stays.
    if (!look_.titleBeforeName.isEmpty() || !look_.titleAfterName.isEmpty()) {
        const QString title = look_.titleBeforeName + progress.currentName + look_.titleAfterName;
        title_->setText(title);
        bar_->setAccessibleName(title);
    }
    if (name_) name_->setText(progress.currentName);
    bar_->setRange(0, 100);
    // QProgressBar ignores a value outside its range, so 9 of 8, which rounds to 113, is held at
    // 100 instead of leaving the bar at its old value.
    bar_->setValue(int(std::clamp<long long>(std::llround(percent(progress)), 0, 100)));
    if (count_) {
        const int shown = look_.count == Count::position ? progress.position() : progress.processed;
        // The join text brings its own spaces: 2, " of " and 5 read "2 of 5".
        count_->setText(QString::number(shown) + look_.countJoin + QString::number(progress.total) + look_.countSuffix);
    }
    if (percent_) percent_->setText(percentText(progress));
    stop_->setVisible(progress.isRunning);
    // After a stop request the button stays in view but disabled until isRunning turns false, so
    // the request cannot be repeated.
    stop_->setEnabled(!progress.stopRequested);
}

} // namespace zazo
