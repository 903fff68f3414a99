#pragma once

#include "core/batch/batch_report.h"

#include <QList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace zazo {

class FailureLine;

// What a page says after a batch run: "Stopped after N of M." when the user stopped it, the
// page's own headline when steps failed ("Could not remove 1 of 3 items."), and under it
// one line per failed step, NAME + ": " + reason (at most five, then "and N more"). Hidden
// while it has nothing to say; it keeps its text until told otherwise.
class BatchReportView : public QWidget {
    Q_OBJECT
public:
    explicit BatchReportView(QWidget *parent = nullptr);

    // `headline` is shown only when a step failed.
    void setReport(const BatchReport &report, const QString &headline, PageLanguage language);
    void clear();

    QLabel *stoppedLine() const { return stopped_; }
    FailureLine *failureLine() const { return headline_; }
    QList<QLabel *> reasonLines() const { return reasons_; }

private:
    QVBoxLayout *column_;
    QLabel *stopped_;
    FailureLine *headline_;
    QList<QLabel *> reasons_;
};

} // namespace zazo
