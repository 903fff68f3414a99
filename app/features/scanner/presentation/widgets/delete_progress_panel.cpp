/*
 * Shows a removal's progress as a title, a bar, a count and a percentage. The panel does no
 * counting of its own: each setProgress() call redraws all figures from the state it is given, and
 * percent() is the one calculation behind both bar and text.
 */
#include "features/scanner/presentation/widgets/delete_progress_panel.h"

#include "widgets/widget_parts.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cmath>

namespace zazo {

DeleteProgressPanel::DeleteProgressPanel(const QString &title, bool showCount, QWidget *parent, QString countSuffix)
    : QWidget(parent), title_(WidgetParts::text(title, Tone::text(), QFont::Bold, 2)), bar_(new QProgressBar),
      count_(WidgetParts::text({}, Tone::grey())), percent_(WidgetParts::text({}, Tone::grey())),
      countSuffix_(std::move(countSuffix)) {
    setObjectName(QStringLiteral("deleteProgressPanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    title_->setObjectName(QStringLiteral("progressTitle"));
    title_->setAlignment(Qt::AlignCenter);
    column->addWidget(title_);
    bar_->setObjectName(QStringLiteral("progressBar"));
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
    bar_->setFixedHeight(8);
    // The bar shows no text, so the title tells assistive tools what is progressing.
    bar_->setAccessibleName(title);
    column->addWidget(bar_);
    count_->setObjectName(QStringLiteral("progressCount"));
    count_->setAlignment(Qt::AlignCenter);
    column->addWidget(count_);
    // Only once the layout has given it a parent: shown without one, a label is a window of
    // its own, which flashes on screen and cancels a quit the last window's close has asked for.
    count_->setVisible(showCount);
    percent_->setObjectName(QStringLiteral("progressPercent"));
    percent_->setAlignment(Qt::AlignCenter);
    column->addWidget(percent_);
    // Fills the bar and the labels from a default state, so they are not blank before the first
    // update.
    setProgress({});
}

double DeleteProgressPanel::percent(const DeleteProgressState &progress) {
    // The zero check avoids a division by zero, and the casts keep the fraction that integer
    // division would drop.
    return progress.total == 0 ? 0.0 : double(progress.processed) / double(progress.total) * 100.0;
}

QString DeleteProgressPanel::percentText(const DeleteProgressState &progress) {
    return QString::number(std::llround(percent(progress))) + QLatin1Char('%');
}

void DeleteProgressPanel::setProgress(const DeleteProgressState &progress) {
    // QProgressBar ignores a value outside its range, so the bar would stand still without the
    // clamp. The text is not clamped: 9 of 8 fills the bar and reads "113%".
    bar_->setValue(int(std::clamp<long long>(std::llround(percent(progress)), 0, 100)));
    // The suffix is added after the numbers are filled in, so a percent sign in it is not taken
    // for a placeholder.
    count_->setText(QStringLiteral("%1 of %2").arg(progress.processed).arg(progress.total) + countSuffix_);
    percent_->setText(percentText(progress));
}

void DeleteProgressPanel::setTitle(const QString &title) {
    title_->setText(title);
    bar_->setAccessibleName(title);
}

} // namespace zazo
