#include "features/simulators/presentation/providers/simulator_runtime_actions.h"

#include "features/disk/presentation/providers/disk_providers.h"
#include "features/simulators/presentation/providers/selected_simulator_runtimes_notifier.h"
#include "features/simulators/presentation/providers/simulator_delete_progress_notifier.h"
#include "features/simulators/presentation/providers/simulator_providers.h"

#include "core/failure.h"

#include <QPointer>

namespace zazo {
namespace {

QCoro::Task<> runGuarded(SimulatorRuntimeActions actions, SimulatorRuntimeList runtimes, QPointer<QObject> context,
                         bool hasContext, std::function<void(SimulatorRemovalReport)> done) {
    SimulatorRemovalReport report;
    try {
        report = co_await actions.deleteRuntimes(std::move(runtimes));
    } catch (...) {
        // deleteRuntimes never throws; a started task must not end in an exception either.
        co_return;
    }
    if (done && (!hasContext || context)) done(report);
}

} // namespace

QCoro::Task<SimulatorRemovalReport> SimulatorRuntimeActions::deleteRuntimes(SimulatorRuntimeList runtimes) const {
    SimulatorRemovalReport report{0, int(runtimes.size()), {}};
    if (runtimes.isEmpty()) co_return report;

    // Everything the run needs is taken now: after each await this object, or the whole
    // container, may be gone. The notifiers live exactly as long as the container.
    const Ref ref = ref_;
    const QPointer<SimulatorDeleteProgressNotifier> progress = &ref.notifier(simulatorDeleteProgressProvider);
    const QPointer<SelectedSimulatorRuntimesNotifier> selection = &ref.notifier(selectedSimulatorRuntimesProvider);
    const auto deleteRuntime = ref.read(deleteSimulatorRuntimeUseCaseProvider);

    progress->start(int(runtimes.size()), runtimes.first().displayName());
    for (const SimulatorRuntimeEntity &runtime : runtimes) {
        progress->advance(runtime.displayName());
        SimulatorRuntimeDeletion deletion;
        try {
            deletion = co_await deleteRuntime->call(runtime.identifier);
        } catch (...) {
            // Counts like a failed deletion: the runtime stays listed after the reload.
            deletion = {false, failureText(std::current_exception())};
        }
        if (!deletion.removed && report.failed++ == 0) report.firstError = deletion.error;
        if (!progress || !selection) co_return report;
    }

    progress->finish();
    selection->clear();
    ref.invalidate(simulatorRuntimesProvider);
    invalidateDiskFigures(ref);
    co_return report;
}

void SimulatorRuntimeActions::startDeleteRuntimes(SimulatorRuntimeList runtimes, QObject *context,
                                                  std::function<void(SimulatorRemovalReport)> done) const {
    runGuarded(*this, std::move(runtimes), QPointer<QObject>(context), context != nullptr, std::move(done));
}

} // namespace zazo
