#pragma once

#include "features/dev_caches/domain/entities/dev_cache_clean_target.h"
#include "features/dev_caches/domain/repositories/dev_caches_repository.h"

#include <memory>

namespace zazo {

// Cleans one selected row: never while its tool is at work (or when that cannot be told);
// by the tool's own command when the row is a whole cache whose program is found, so the
// tool's index stays consistent; otherwise by moving its folders into the Trash.
class CleanDevCacheUseCase {
public:
    explicit CleanDevCacheUseCase(std::shared_ptr<DevCachesRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<DevCacheCleanResult> call(DevCacheCleanTarget target) const;

private:
    std::shared_ptr<DevCachesRepository> repository_;
};

} // namespace zazo
