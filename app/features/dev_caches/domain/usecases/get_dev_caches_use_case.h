/*
 * Hands the caller the repository's list of developer caches, through a coroutine that keeps the
 * repository alive until the list has been read.
 */
#pragma once

#include "features/dev_caches/domain/repositories/dev_caches_repository.h"

#include <memory>

namespace zazo {

class GetDevCachesUseCase {
public:
    explicit GetDevCachesUseCase(std::shared_ptr<DevCachesRepository> repository) : repository_(std::move(repository)) {}

    QCoro::Task<DevCacheListEntity> call() const {
        const auto repository = repository_;
        co_return co_await repository->getDevCaches();
    }

private:
    std::shared_ptr<DevCachesRepository> repository_;
};

} // namespace zazo
