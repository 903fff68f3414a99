/*
 * Passes one cache and its cancellation token to the repository for measuring; the coroutine holds
 * its own shared pointer, so it may outlive this object.
 */
#pragma once

#include "features/dev_caches/domain/repositories/dev_caches_repository.h"

#include <memory>

namespace zazo {

class MeasureDevCacheUseCase {
public:
    explicit MeasureDevCacheUseCase(std::shared_ptr<DevCachesRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<DevCacheSize> call(DevCacheEntity cache, CancellationToken cancel) const {
        const auto repository = repository_;
        co_return co_await repository->measure(std::move(cache), std::move(cancel));
    }

private:
    std::shared_ptr<DevCachesRepository> repository_;
};

} // namespace zazo
