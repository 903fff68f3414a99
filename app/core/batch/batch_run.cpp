/*
 * Awaits each step in turn and turns the way it ended into an entry of the report. Expected
 * exceptions become outcomes, so one failed step does not keep the next from running. The notifier
 * is checked again after each await, because it can disappear while a step is suspended.
 */
#include "core/batch/batch_run.h"

#include "core/batch/batch_progress.h"
#include "core/failure.h"
#include "core/log_categories.h"

namespace zazo {

QCoro::Task<BatchReport> runBatch(QList<BatchStep> steps, QPointer<BatchProgressNotifier> progress) {
    BatchReport report;
    report.total = int(steps.size());
    if (steps.isEmpty()) co_return report;

    // Once the holder is gone (the window closed mid-run), so is whoever asked for the run.
    const bool published = progress != nullptr;
    // Without a notifier the token is a default one, so nothing can cancel the run.
    const CancellationToken stop = progress ? progress->start(report.total, steps.first().name) : CancellationToken();
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (stop.isCancelled()) break;
        const BatchStep &step = steps[i];
        StepOutcome outcome;
        try {
            outcome = co_await step.run(stop);
        } catch (const Cancelled &) {
            outcome = StepOutcome::stopped();
        } catch (const Failure &failure) {
            outcome = StepOutcome::failed(failure.message());
        } catch (...) {
            // Otherwise the progress would stay marked as running after the exception has left.
            if (progress) progress->reset();
            throw;
        }
        // Indexed by StepOutcome::End, so the order must match that enum.
        static constexpr const char *kEnds[] = {"done", "skipped", "failed", "stopped"};
        qCDebug(lcClean).noquote() << step.name << "->" << kEnds[int(outcome.end)] << outcome.reason;
        // Recorded before the exit below, so a stopped step is listed too.
        report.steps.append({step.name, outcome});
        if (!outcome.finished() || (published && !progress)) break;
        if (progress) progress->advance(i + 1 < steps.size() ? steps[i + 1].name : step.name);
    }
    // A Stop pressed during the last step changes nothing if that step still finishes: 5 of 5 is
    // not stopped.
    report.stopped = report.finishedCount() < report.total;
    if (progress) progress->reset();
    co_return report;
}

} // namespace zazo
