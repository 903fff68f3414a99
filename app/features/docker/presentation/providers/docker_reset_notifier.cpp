#include "features/docker/presentation/providers/docker_reset_notifier.h"

#include "core/async/precise_sleep.h"
#include "features/docker/presentation/providers/docker_providers.h"

#include <QPointer>


namespace zazo {

QCoro::Task<> DockerResetNotifier::run() { return runOnce(resetDockerDiskImageUseCaseProvider); }

QCoro::Task<> DockerResetNotifier::quitDockerApp() {
    const auto repository = ref().read(dockerRepositoryProvider);
    const QPointer<DockerResetNotifier> self(this);
    co_await repository->quitDockerApp();
    if (!self) co_return;
    // Docker Desktop takes a moment to go; measuring at once would still see it running.
    co_await sleepAtLeast(kQuitGrace);
    if (!self) co_return;
    ref().invalidate(dockerUsageProvider);
}

const NotifierProvider<DockerResetNotifier> dockerResetProvider("dockerResetProvider");

} // namespace zazo
