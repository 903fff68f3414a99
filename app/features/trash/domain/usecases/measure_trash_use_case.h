/*
 * Hands the volumes and the cancellation token to the repository and answers the contents it
 * measured; no result is kept here, and an exception from the repository passes through to the
 * caller.
 */
#pragma once

#include "features/trash/domain/repositories/trash_repository.h"

#include <memory>

namespace zazo {

class MeasureTrashUseCase {
public:
    explicit MeasureTrashUseCase(std::shared_ptr<TrashRepository> repository) : repository_(std::move(repository)) {}

    QCoro::Task<TrashContents> call(QStringList volumes, CancellationToken cancel) const {
        const auto repository = repository_; // outlives this object while the walk runs
        co_return co_await repository->measure(std::move(volumes), std::move(cancel));
    }

private:
    std::shared_ptr<TrashRepository> repository_;
};

} // namespace zazo
