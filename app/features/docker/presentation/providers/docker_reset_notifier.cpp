/*
 * Sends the disk image reset through the shared runOnce, and follows a quit or start command with
 * a pause and a new measurement. Quitting reports an outcome and stops there on failure; starting
 * reports none, so it goes on to measure.
 */
#include "features/docker/presentation/providers/docker_reset_notifier.h"

#include "core/async/precise_sleep.h"
#include "core/wait_schedule.h"
#include "features/docker/presentation/providers/docker_providers.h"

#include <QPointer>


namespace zazo {

// runOnce builds its states from running and result alone, so a reset also clears an earlier
// quitFailure.
QCoro::Task<> DockerResetNotifier::run() { return runOnce(resetDockerDiskImageUseCaseProvider); }

QCoro::Task<> DockerResetNotifier::quitDockerApp() {
    const auto repository = ref().read(dockerRepositoryProvider);
    const auto grace = ref().read(waitScheduleProvider).dockerQuitGrace;
    const QPointer<DockerResetNotifier> self(this);
    const DockerQuitResult result = co_await repository->quitDockerApp();
    if (!self) co_return;
    // Read after the wait, so that a reset which began or ended meanwhile keeps its running and
    // result.
    DockerResetState next = state();
    // An accepted request stores nullopt, which also removes the failure of an earlier one.
    next.quitFailure = result.outcome == DockerQuitOutcome::asked ? std::nullopt : std::optional(result);
    setState(next);
    if (next.quitFailure) co_return;
    // Measuring at once would still see Docker Desktop as it was.
    co_await sleepAtLeast(grace);
    if (!self) co_return;
    ref().invalidate(dockerUsageProvider);
}

QCoro::Task<> DockerResetNotifier::openDockerApp() {
    return commandThenMeasure(&DockerRepository::openDockerApp, ref().read(waitScheduleProvider).dockerStartGrace);
}

QCoro::Task<> DockerResetNotifier::commandThenMeasure(QCoro::Task<> (DockerRepository::*command)(),
                                                      std::chrono::milliseconds grace) {
    const auto repository = ref().read(dockerRepositoryProvider);
    const QPointer<DockerResetNotifier> self(this);
    co_await ((*repository).*command)();
    if (!self) co_return;
    // Measuring at once would still see Docker Desktop as it was.
    co_await sleepAtLeast(grace);
    // The notifier may have been destroyed during the pause as well, hence a second check.
    if (!self) co_return;
    ref().invalidate(dockerUsageProvider);
}

const NotifierProvider<DockerResetNotifier> dockerResetProvider("dockerResetProvider");

} // namespace zazo
