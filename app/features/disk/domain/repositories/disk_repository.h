#pragma once

#include "features/disk/domain/entities/disk_device_entity.h"
#include "features/disk/domain/entities/disk_space_entity.h"

#include <QList>

#include <qcoro/qcorotask.h>

namespace zazo {

// The disk figures as the domain sees them; failures pass through unchanged.
class DiskRepository {
public:
    virtual ~DiskRepository() = default;

    virtual QCoro::Task<QList<DiskDeviceEntity>> getMountedDevices() = 0;
    virtual QCoro::Task<DiskSpaceEntity> getMainDiskSpace() = 0;
};

} // namespace zazo
