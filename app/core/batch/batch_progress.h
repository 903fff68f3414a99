#pragma once

#include "core/async/cancellation_token.h"
#include "core/state/providers.h"

#include <QString>

#include <algorithm>

namespace zazo {

// Progress of the batch run under way: how many of its steps have ended, which one runs
// now, and whether the user asked it to stop. Drives a page's progress panel and disables
// the page's controls while `isRunning`.
struct BatchProgressState {
    bool isRunning = false;
    int processed = 0; // steps that have ended
    int total = 0;
    QString currentName; // the step under way (the last one once all have ended)
    bool stopRequested = false;

    // 1-based position of the step under way; 0 when idle.
    int position() const { return isRunning ? std::min(processed + 1, total) : 0; }

    bool operator==(const BatchProgressState &) const = default;
};

// One per kind of run (scanner removals, runtime removals, developer cache cleans): the run
// publishes its progress here and learns here whether the user pressed Stop.
class BatchProgressNotifier : public Notifier<BatchProgressState> {
    Q_OBJECT
public:
    BatchProgressState build() override { return {}; }

    // A run of `total` steps starts with the step named `firstName`; the token tells the
    // run, and the step it hands it to, that the user asked to stop.
    CancellationToken start(int total, const QString &firstName);
    // One more step has ended; `nextName` is under way now.
    void advance(const QString &nextName);
    // The user's Stop: the step under way ends as it can, and no later step starts.
    void requestStop();
    void reset();

private:
    CancellationSource stop_;
};

} // namespace zazo
