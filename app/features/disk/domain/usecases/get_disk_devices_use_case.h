/*
 * Wraps the query for mounted file systems in an object that shares ownership of the repository
 * and asks it on each call().
 */
#pragma once

#include "features/disk/domain/entities/disk_device_entity.h"
#include "features/disk/domain/repositories/disk_repository.h"

#include <memory>

namespace zazo {

class GetDiskDevicesUseCase {
public:
    explicit GetDiskDevicesUseCase(std::shared_ptr<DiskRepository> repository);

    QCoro::Task<QList<DiskDeviceEntity>> call() const;

private:
    std::shared_ptr<DiskRepository> repository_;
};

} // namespace zazo
