/*
 * Runs one search for projects in the folders given, leaving their choice and the cancelling to
 * the caller.
 */
#pragma once

#include "features/projects/domain/repositories/projects_repository.h"

#include <memory>

namespace zazo {

class GetProjectsUseCase {
public:
    explicit GetProjectsUseCase(std::shared_ptr<ProjectsRepository> repository) : repository_(std::move(repository)) {}

    QCoro::Task<ProjectListEntity> call(SearchedFoldersEntity folders, CancellationToken cancel) const {
        // Keeps the repository alive if this object goes away during the search.
        const auto repository = repository_;
        co_return co_await repository->findProjects(std::move(folders), std::move(cancel));
    }

private:
    std::shared_ptr<ProjectsRepository> repository_;
};

} // namespace zazo
