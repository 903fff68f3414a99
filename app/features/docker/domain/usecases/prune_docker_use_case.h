#pragma once

#include "features/docker/domain/repositories/docker_repository.h"

#include <memory>

namespace zazo {

class PruneDockerUseCase {
public:
    explicit PruneDockerUseCase(std::shared_ptr<DockerRepository> repository) : repository_(std::move(repository)) {}

    QCoro::Task<DockerPruneResult> call() const {
        // The coroutine keeps its own reference: the repository outlives the wait.
        const std::shared_ptr<DockerRepository> repository = repository_;
        co_return co_await repository->pruneDocker();
    }

private:
    std::shared_ptr<DockerRepository> repository_;
};

} // namespace zazo
