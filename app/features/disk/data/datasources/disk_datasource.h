#pragma once

#include "features/disk/data/models/disk_device_model.h"
#include "features/disk/data/models/disk_space_model.h"

#include <QList>

#include <qcoro/qcorotask.h>

namespace zazo {

// Where the disk figures come from: the system's `df` tool.
class DiskDatasource {
public:
    virtual ~DiskDatasource() = default;

    // Every mounted file system, sorted by type rank (stable). Throws Failure when df fails.
    virtual QCoro::Task<QList<DiskDeviceModel>> getMountedDevices() = 0;
    // The root volume. Throws Failure when df fails, FormatFailure when its output is unreadable.
    virtual QCoro::Task<DiskSpaceModel> getMainDiskSpace() = 0;
};

} // namespace zazo
