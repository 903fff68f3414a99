/*
 * Each change copies the current state, edits the copy and publishes it whole, while the stop flag
 * travels separately through the token.
 */
#include "core/batch/batch_progress.h"

namespace zazo {

CancellationToken BatchProgressNotifier::start(int total, const QString &firstName) {
    // Cancelling is final, so a new run needs a fresh source; tokens of an earlier run keep their
    // own flag.
    stop_ = CancellationSource();
    setState({true, 0, total, firstName, false});
    return stop_.token();
}

void BatchProgressNotifier::advance(const QString &nextName) {
    BatchProgressState next = state();
    ++next.processed;
    next.currentName = nextName;
    setState(std::move(next));
}

void BatchProgressNotifier::requestStop() {
    if (!state().isRunning || state().stopRequested) return;
    stop_.cancel();
    BatchProgressState next = state();
    next.stopRequested = true;
    setState(std::move(next));
}

void BatchProgressNotifier::reset() { setState({}); }

} // namespace zazo
