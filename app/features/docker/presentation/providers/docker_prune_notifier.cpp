#include "features/docker/presentation/providers/docker_prune_notifier.h"

#include "features/docker/presentation/providers/docker_providers.h"

#include <QPointer>

#include <exception>

namespace zazo {

QCoro::Task<> DockerPruneNotifier::run() {
    // Tested and set before the first wait: two presses cannot start two prunes.
    if (state().running) co_return;
    const auto useCase = ref().read(pruneDockerUseCaseProvider);
    const QPointer<DockerPruneNotifier> self(this);
    setState({true, std::nullopt});

    std::optional<qint64> freed;
    std::exception_ptr fault;
    try {
        freed = co_await useCase->call();
    } catch (...) {
        fault = std::current_exception();
    }
    if (!self) co_return; // the container went away meanwhile

    setState({false, freed});
    invalidateAfterFreeingSpace(ref());
    if (fault) std::rethrow_exception(fault);
}

const NotifierProvider<DockerPruneNotifier> dockerPruneProvider("dockerPruneProvider");

} // namespace zazo
