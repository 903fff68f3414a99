#include "features/docker/presentation/providers/docker_reset_notifier.h"

#include "features/docker/presentation/providers/docker_providers.h"

#include <QPointer>

#include <qcoro/qcorotimer.h>

#include <exception>

namespace zazo {

QCoro::Task<> DockerResetNotifier::run() {
    // Tested and set before the first wait: two presses cannot start two resets.
    if (state().running) co_return;
    const auto useCase = ref().read(resetDockerDiskImageUseCaseProvider);
    const QPointer<DockerResetNotifier> self(this);
    setState({true, std::nullopt});

    std::optional<DockerResetResult> result;
    std::exception_ptr fault;
    try {
        result = co_await useCase->call();
    } catch (...) {
        fault = std::current_exception();
    }
    if (!self) co_return; // the container went away meanwhile

    setState({false, result});
    invalidateAfterFreeingSpace(ref());
    if (fault) std::rethrow_exception(fault);
}

QCoro::Task<> DockerResetNotifier::quitDockerApp() {
    const auto repository = ref().read(dockerRepositoryProvider);
    const QPointer<DockerResetNotifier> self(this);
    co_await repository->quitDockerApp();
    if (!self) co_return;
    // Docker Desktop takes a moment to go; measuring at once would still see it running.
    co_await QCoro::sleepFor(kQuitGrace);
    if (!self) co_return;
    ref().invalidate(dockerUsageProvider);
}

const NotifierProvider<DockerResetNotifier> dockerResetProvider("dockerResetProvider");

} // namespace zazo
