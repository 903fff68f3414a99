#pragma once

#include "core/batch/step_outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zazo {

// The language of the page a report is shown on.
enum class PageLanguage { english, portuguese };

// What a batch run did: every step that started, in order, with how it ended, out of how
// many it was given. Steps after a Stop never start and are not listed.
struct BatchReport {
    struct Step {
        QString name;
        StepOutcome outcome;

        bool operator==(const Step &) const = default;
    };

    QList<Step> steps;
    int total = 0;
    bool stopped = false; // the user's Stop ended the run before its last step had finished

    // Steps that ran to their own end (done, skipped or failed).
    int finishedCount() const;
    int failedCount() const;
    bool anyFailed() const { return failedCount() > 0; }
    // Names of the steps that ended as `end`, in order.
    QStringList namesEnded(StepOutcome::End end) const;

    // Whether any step moved something into the Trash, and how many bytes all of them moved.
    bool movedToTrash() const;
    qint64 bytesMovedToTrash() const;
    // "Moved to the Trash: SIZE. The space comes back when the Trash is emptied." (or its
    // Portuguese); empty when nothing went to the Trash.
    QString trashNotice(PageLanguage language) const;

    // "Stopped after 2 of 5." / "Interrompido após 2 de 5."; empty unless stopped.
    QString stoppedText(PageLanguage language) const;
    // One line per failed step, NAME + ": " + reason, at most five, then "and N more" /
    // "e mais N".
    QStringList reasonLines(PageLanguage language) const;

    static constexpr int kReasonLinesShown = 5;

    bool operator==(const BatchReport &) const = default;
};

} // namespace zazo
