/*
 * Awaits the repository's main disk figures and returns them unchanged.
 */
#include "features/disk/domain/usecases/get_main_disk_space_use_case.h"

#include <utility>

namespace zazo {

GetMainDiskSpaceUseCase::GetMainDiskSpaceUseCase(std::shared_ptr<DiskRepository> repository) : repository_(std::move(repository)) {}

QCoro::Task<DiskSpaceEntity> GetMainDiskSpaceUseCase::call() const {
    // Copied before the wait, so the repository survives even if this use case does not.
    const std::shared_ptr<DiskRepository> repository = repository_;
    co_return co_await repository->getMainDiskSpace();
}

} // namespace zazo
