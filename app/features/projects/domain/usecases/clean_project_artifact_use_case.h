#pragma once

#include "features/projects/domain/repositories/projects_repository.h"

#include <memory>

namespace zazo {

// One step of a clean run: the artifact checked once more, then moved into the Trash; a
// kept artifact is never moved.
class CleanProjectArtifactUseCase {
public:
    explicit CleanProjectArtifactUseCase(std::shared_ptr<ProjectsRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<FileOutcome> call(ProjectEntity project, ProjectArtifactEntity artifact) const {
        if (!artifact.isCleanable()) co_return FileOutcome::failure(artifact.keptReason);
        const auto repository = repository_;
        co_return co_await repository->moveArtifactToTrash(std::move(project), std::move(artifact));
    }

private:
    std::shared_ptr<ProjectsRepository> repository_;
};

} // namespace zazo
