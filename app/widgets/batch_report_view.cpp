#include "widgets/batch_report_view.h"

#include "widgets/failure_line.h"
#include "widgets/widget_parts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zazo {

BatchReportView::BatchReportView(QWidget *parent)
    : QWidget(parent), column_(new QVBoxLayout(this)), stopped_(WidgetParts::text({}, Tone::text(), QFont::DemiBold)),
      headline_(new FailureLine) {
    setObjectName(QStringLiteral("batchReport"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(2);
    stopped_->setObjectName(QStringLiteral("stoppedLine"));
    stopped_->setWordWrap(true);
    stopped_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column_->addWidget(stopped_);
    column_->addWidget(headline_);
    stopped_->setVisible(false);
    setVisible(false);
}

void BatchReportView::setReport(const BatchReport &report, const QString &headline, PageLanguage language) {
    const QString stopped = report.stoppedText(language);
    stopped_->setText(stopped);
    stopped_->setVisible(!stopped.isEmpty());
    headline_->setMessage(report.anyFailed() ? headline : QString());

    const QStringList lines = report.anyFailed() ? report.reasonLines(language) : QStringList();
    while (reasons_.size() > lines.size()) delete reasons_.takeLast();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == reasons_.size()) {
            QLabel *line = WidgetParts::text({}, Tone::text(0.85));
            line->setObjectName(QStringLiteral("reasonLine"));
            line->setWordWrap(true);
            line->setTextInteractionFlags(Qt::TextSelectableByMouse);
            column_->addWidget(line);
            reasons_.append(line);
        }
        reasons_[i]->setText(lines[i]);
    }
    setVisible(!stopped.isEmpty() || report.anyFailed());
}

void BatchReportView::clear() { setReport({}, {}, PageLanguage::english); }

} // namespace zazo
