/*
 * Awaits the repository's device list and returns it unchanged.
 */
#include "features/disk/domain/usecases/get_disk_devices_use_case.h"

#include <utility>

namespace zazo {

GetDiskDevicesUseCase::GetDiskDevicesUseCase(std::shared_ptr<DiskRepository> repository) : repository_(std::move(repository)) {}

QCoro::Task<QList<DiskDeviceEntity>> GetDiskDevicesUseCase::call() const {
    // The coroutine's own reference keeps the repository alive if this use case is destroyed
    // meanwhile.
    const std::shared_ptr<DiskRepository> repository = repository_;
    co_return co_await repository->getMountedDevices();
}

} // namespace zazo
