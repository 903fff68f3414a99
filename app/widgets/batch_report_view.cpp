/*
 * Turns a batch report into lines of text: the stop notice, the failure headline with its reasons,
 * and the Trash row. setReport rewrites the texts on each call but resets the Trash row only for a
 * different report, because trashEmptied may have changed that row since. Both end in
 * showIfSaying, which hides the whole view when no part has content.
 */
#include "widgets/batch_report_view.h"

#include "widgets/failure_line.h"
#include "widgets/widget_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zazo {

BatchReportView::BatchReportView(QWidget *parent)
    : QWidget(parent), column_(new QVBoxLayout(this)), stopped_(WidgetParts::text({}, Tone::text(), QFont::DemiBold)),
      headline_(new FailureLine), trashRow_(new QWidget), trashNotice_(WidgetParts::text({}, Tone::text(0.85))),
      emptyTrash_(WidgetParts::pushButton(QStringLiteral("Empty Trash"), WidgetParts::ButtonSize::small)),
      trashFailure_(new FailureLine) {
    setObjectName(QStringLiteral("batchReport"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(2);
    stopped_->setObjectName(QStringLiteral("stoppedLine"));
    stopped_->setWordWrap(true);
    stopped_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column_->addWidget(stopped_);
    column_->addWidget(headline_);

    // The Trash's news comes last, under whatever went wrong.
    trashNotice_->setObjectName(QStringLiteral("trashNotice"));
    trashNotice_->setWordWrap(true);
    trashNotice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    emptyTrash_->setObjectName(QStringLiteral("emptyTrashButton"));
    auto *trashLine = new QHBoxLayout(trashRow_);
    trashLine->setContentsMargins(0, 4, 0, 0);
    trashLine->setSpacing(10);
    trashLine->addWidget(trashNotice_, 1);
    trashLine->addWidget(emptyTrash_, 0, Qt::AlignVCenter);
    column_->addWidget(trashRow_);
    trashFailure_->setObjectName(QStringLiteral("trashFailure"));
    trashFailure_->setWordWrap(true);
    column_->addWidget(trashFailure_);
    connect(emptyTrash_, &QPushButton::clicked, this, &BatchReportView::emptyTrashRequested);

    // Hidden explicitly, because showing the view would otherwise show these children too.
    stopped_->setVisible(false);
    trashRow_->setVisible(false);
    setVisible(false);
}

void BatchReportView::setReport(const BatchReport &report, const QString &headline, PageLanguage language) {
    const QString stopped = report.stoppedText(language);
    stopped_->setText(stopped);
    stopped_->setVisible(!stopped.isEmpty());
    headline_->setMessage(report.anyFailed() ? headline : QString());

    // The reason labels are reused. Going from 4 lines to 2 deletes the last two, and going from 2
    // to 5 creates three, so pointers taken from reasonLines may not outlive the next report.
    const QStringList lines = report.anyFailed() ? report.reasonLines(language) : QStringList();
    while (reasons_.size() > lines.size()) delete reasons_.takeLast();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == reasons_.size()) {
            QLabel *line = WidgetParts::text({}, Tone::text(0.85));
            line->setObjectName(QStringLiteral("reasonLine"));
            line->setWordWrap(true);
            line->setTextInteractionFlags(Qt::TextSelectableByMouse);
            // The position is looked up for each new label, since every insertion moves the Trash
            // row down. This keeps the reasons in order, between the headline and the Trash row.
            column_->insertWidget(column_->indexOf(trashRow_), line);
            reasons_.append(line);
        }
        reasons_[i]->setText(lines[i]);
    }

    // The wording is refreshed even for an unchanged report, so a change of language takes effect.
    const QString notice = report.trashNotice(language);
    trashNotice_->setText(notice);
    emptyTrash_->setText(language == PageLanguage::portuguese ? QStringLiteral("Esvaziar Lixeira")
                                                              : QStringLiteral("Empty Trash"));
    // A page that draws the same report again keeps what emptying the Trash made of it.
    if (report != shown_) {
        shown_ = report;
        trashRow_->setVisible(!notice.isEmpty());
        trashFailure_->clear();
    }
    showIfSaying();
}

void BatchReportView::trashEmptied(const QString &failure) {
    // An empty failure also removes the message of an earlier failed attempt.
    trashFailure_->setMessage(failure);
    // Emptied: the space is back, and the notice has nothing left to say.
    if (failure.isEmpty()) trashRow_->setVisible(false);
    showIfSaying();
}

void BatchReportView::showIfSaying() {
    // isHidden asks about the child's own state. isVisible would be false for every child while
    // the view is hidden, so the view could never appear again. The reason lines are not
    // consulted, so failures alone bring the view up only through a non-empty headline.
    setVisible(!stopped_->isHidden() || !headline_->text().isEmpty() || !trashRow_->isHidden()
               || !trashFailure_->text().isEmpty());
}

// This also replaces shown_ with the default report, so a report equal to the one cleared counts
// as new and can bring its Trash row back.
void BatchReportView::clear() { setReport({}, {}, PageLanguage::english); }

} // namespace zazo
