/*
 * Hands a request to empty the Trash to the repository and answers its result unchanged, keeping
 * nothing between calls and not guarding against overlapping ones.
 */
#pragma once

#include "features/trash/domain/repositories/trash_repository.h"

#include <memory>

namespace zazo {

class EmptyTrashUseCase {
public:
    explicit EmptyTrashUseCase(std::shared_ptr<TrashRepository> repository) : repository_(std::move(repository)) {}

    QCoro::Task<TrashEmptyResult> call() const {
        const auto repository = repository_; // outlives this object while Finder works
        co_return co_await repository->empty();
    }

private:
    std::shared_ptr<TrashRepository> repository_;
};

} // namespace zazo
