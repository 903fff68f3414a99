/*
 * Ties the shared one-at-a-time run to the prune use case and defines the notifier's provider.
 */
#include "features/docker/presentation/providers/docker_prune_notifier.h"

#include "features/docker/presentation/providers/docker_providers.h"

namespace zazo {

QCoro::Task<> DockerPruneNotifier::run() { return runOnce(pruneDockerUseCaseProvider); }

const NotifierProvider<DockerPruneNotifier> dockerPruneProvider("dockerPruneProvider");

} // namespace zazo
