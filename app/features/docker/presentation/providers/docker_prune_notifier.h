#pragma once

#include "features/docker/domain/entities/docker_prune_result.h"
#include "features/docker/presentation/providers/space_freeing_notifier.h"

#include <QtGlobal>

#include <optional>

namespace zazo {

struct DockerPruneState {
    bool running = false;
    std::optional<DockerPruneResult> result; // of the last prune; none before the first and while one runs

    bool operator==(const DockerPruneState &) const = default;
};

// Runs `docker system prune -f` and keeps what it freed, or why it failed.
class DockerPruneNotifier : public SpaceFreeingNotifier<DockerPruneState, DockerPruneResult> {
    Q_OBJECT
public:
    // Does nothing while a prune runs. Afterwards, whatever the result, the Docker
    // measurement and the disk figures are invalidated so that every screen shows the new
    // free space.
    QCoro::Task<> run();
};

extern const NotifierProvider<DockerPruneNotifier> dockerPruneProvider;

} // namespace zazo
