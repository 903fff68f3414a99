#include "features/simulators/presentation/providers/simulator_runtime_actions.h"

#include "core/batch/batch_run.h"
#include "features/disk/presentation/providers/disk_providers.h"
#include "features/simulators/presentation/providers/selected_simulator_runtimes_notifier.h"
#include "features/simulators/presentation/providers/simulator_providers.h"

#include "core/failure.h"

#include <QPointer>

namespace zazo {
namespace {

QCoro::Task<> runGuarded(SimulatorRuntimeActions actions, SimulatorRuntimeList runtimes, QPointer<QObject> context,
                         bool hasContext, std::function<void(const BatchReport &)> done) {
    BatchReport report;
    try {
        report = co_await actions.deleteRuntimes(std::move(runtimes));
    } catch (...) {
        // deleteRuntimes never throws; a started task must not end in an exception either.
        co_return;
    }
    if (done && (!hasContext || context)) done(report);
}

} // namespace

QCoro::Task<BatchReport> SimulatorRuntimeActions::deleteRuntimes(SimulatorRuntimeList runtimes) const {
    if (runtimes.isEmpty()) co_return BatchReport{};

    // Everything the run needs is taken now: after each await this object, or the whole
    // container, may be gone. The notifiers live exactly as long as the container.
    const Ref ref = ref_;
    const QPointer<BatchProgressNotifier> progress = &ref.notifier(simulatorDeleteProgressProvider);
    const QPointer<SelectedSimulatorRuntimesNotifier> selection = &ref.notifier(selectedSimulatorRuntimesProvider);
    const auto deleteRuntime = ref.read(deleteSimulatorRuntimeUseCaseProvider);

    QList<BatchStep> steps;
    for (const SimulatorRuntimeEntity &runtime : runtimes) {
        // A runtime deletion is never cut part-way: the stop token is not looked at.
        steps.append({runtime.displayName(), [deleteRuntime, identifier = runtime.identifier](CancellationToken)
                                                 -> QCoro::Task<StepOutcome> {
                          SimulatorRuntimeDeletion deletion;
                          try {
                              deletion = co_await deleteRuntime->call(identifier);
                          } catch (...) {
                              // Counts like a failed deletion: the runtime stays listed after the reload.
                              deletion = {false, failureText(std::current_exception())};
                          }
                          co_return deletion.removed ? StepOutcome::done() : StepOutcome::failed(deletion.error);
                      }});
    }
    BatchReport report = co_await runBatch(std::move(steps), progress);
    if (!progress || !selection) co_return report;

    selection->clear();
    ref.invalidate(simulatorRuntimesProvider);
    invalidateDiskFigures(ref);
    co_return report;
}

void SimulatorRuntimeActions::startDeleteRuntimes(SimulatorRuntimeList runtimes, QObject *context,
                                                  std::function<void(const BatchReport &)> done) const {
    runGuarded(*this, std::move(runtimes), QPointer<QObject>(context), context != nullptr, std::move(done));
}

const NotifierProvider<BatchProgressNotifier> simulatorDeleteProgressProvider("simulatorDeleteProgressProvider");

} // namespace zazo
