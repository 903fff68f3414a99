#include "features/simulators/presentation/providers/simulator_runtime_actions.h"

#include "features/disk/presentation/providers/disk_providers.h"
#include "features/simulators/presentation/providers/selected_simulator_runtimes_notifier.h"
#include "features/simulators/presentation/providers/simulator_delete_progress_notifier.h"
#include "features/simulators/presentation/providers/simulator_providers.h"

#include <QPointer>

namespace zazo {
namespace {

QCoro::Task<> runGuarded(SimulatorRuntimeActions actions, SimulatorRuntimeList runtimes) {
    try {
        co_await actions.deleteRuntimes(std::move(runtimes));
    } catch (...) {
        // deleteRuntimes never throws; a started task must not end in an exception either.
    }
}

} // namespace

QCoro::Task<> SimulatorRuntimeActions::deleteRuntimes(SimulatorRuntimeList runtimes) const {
    if (runtimes.isEmpty()) co_return;

    // Everything the run needs is taken now: after each await this object, or the whole
    // container, may be gone. The notifiers live exactly as long as the container.
    const Ref ref = ref_;
    const QPointer<SimulatorDeleteProgressNotifier> progress = &ref.notifier(simulatorDeleteProgressProvider);
    const QPointer<SelectedSimulatorRuntimesNotifier> selection = &ref.notifier(selectedSimulatorRuntimesProvider);
    const auto deleteRuntime = ref.read(deleteSimulatorRuntimeUseCaseProvider);

    progress->start(int(runtimes.size()), runtimes.first().displayName());
    for (const SimulatorRuntimeEntity &runtime : runtimes) {
        progress->advance(runtime.displayName());
        try {
            co_await deleteRuntime->call(runtime.identifier);
        } catch (...) {
            // Counts like a false result: the runtime stays listed after the reload.
        }
        if (!progress || !selection) co_return;
    }

    progress->finish();
    selection->clear();
    ref.invalidate(simulatorRuntimesProvider);
    invalidateDiskFigures(ref);
}

void SimulatorRuntimeActions::startDeleteRuntimes(SimulatorRuntimeList runtimes) const {
    runGuarded(*this, std::move(runtimes));
}

} // namespace zazo
