/*
 * Asks the repository for the searched folders, afresh on each call.
 */
#pragma once

#include "features/projects/domain/repositories/projects_repository.h"

#include <memory>

namespace zazo {

class GetSearchedFoldersUseCase {
public:
    explicit GetSearchedFoldersUseCase(std::shared_ptr<ProjectsRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<SearchedFoldersEntity> call() const {
        // The coroutine's own reference, so the answer does not depend on this object staying
        // alive.
        const auto repository = repository_;
        co_return co_await repository->searchedFolders();
    }

private:
    std::shared_ptr<ProjectsRepository> repository_;
};

} // namespace zazo
