#pragma once

#include "core/batch/batch_report.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zazo {

class FailureLine;

// What a page says after a batch run: "Stopped after N of M." when the user stopped it, the
// page's own headline when steps failed ("Could not remove 1 of 3 items."), and under it
// one line per failed step, NAME + ": " + reason (at most five, then "and N more"). When the
// run moved something into the Trash it says how much, that the space comes back when the
// Trash is emptied, and offers "Empty Trash" (emptyTrashRequested()); the page answers with
// trashEmptied(). Hidden while it has nothing to say; it keeps its text until told otherwise.
class BatchReportView : public QWidget {
    Q_OBJECT
public:
    explicit BatchReportView(QWidget *parent = nullptr);

    // `headline` is shown only when a step failed.
    void setReport(const BatchReport &report, const QString &headline, PageLanguage language);
    void clear();
    // How the emptying the page started ended: an empty `failure` means the Trash was
    // emptied and the notice is done; otherwise the failure stays under the notice.
    void trashEmptied(const QString &failure);

    QLabel *stoppedLine() const { return stopped_; }
    FailureLine *failureLine() const { return headline_; }
    QList<QLabel *> reasonLines() const { return reasons_; }
    QLabel *trashNotice() const { return trashNotice_; }
    QPushButton *emptyTrashButton() const { return emptyTrash_; }
    FailureLine *trashFailure() const { return trashFailure_; }

Q_SIGNALS:
    // The user pressed "Empty Trash" under the notice.
    void emptyTrashRequested();

private:
    void showIfSaying();

    QVBoxLayout *column_;
    BatchReport shown_;
    QLabel *stopped_;
    FailureLine *headline_;
    QWidget *trashRow_;
    QLabel *trashNotice_;
    QPushButton *emptyTrash_;
    FailureLine *trashFailure_;
    QList<QLabel *> reasons_;
};

} // namespace zazo
