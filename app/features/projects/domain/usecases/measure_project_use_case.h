/*
 * Offers the two slow figures of a project separately, so that a caller can start them side by
 * side and show each as it arrives. Nothing is stored here, and both raise Cancelled once their
 * token is cancelled.
 */
#pragma once

#include "features/projects/domain/repositories/projects_repository.h"

#include <memory>

namespace zazo {

// The walks behind a project's row: each artifact's size, and the date of its sources.
class MeasureProjectUseCase {
public:
    explicit MeasureProjectUseCase(std::shared_ptr<ProjectsRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<qint64> artifactSize(ProjectEntity project, ProjectArtifactEntity artifact,
                                     CancellationToken cancel) const {
        // After this copy the coroutine no longer needs the use case object, which may be gone
        // before a long walk ends.
        const auto repository = repository_;
        co_return co_await repository->measureArtifact(std::move(project), std::move(artifact), std::move(cancel));
    }

    QCoro::Task<QDateTime> lastActive(ProjectEntity project, CancellationToken cancel) const {
        const auto repository = repository_;
        co_return co_await repository->lastActive(std::move(project), std::move(cancel));
    }

private:
    std::shared_ptr<ProjectsRepository> repository_;
};

} // namespace zazo
