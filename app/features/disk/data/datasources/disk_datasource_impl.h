#pragma once

#include "features/disk/data/datasources/disk_datasource.h"

namespace zazo {

// Runs `df -h` and `df -h /` and parses their output. Holds no state; retries nothing
// itself (the state container does).
class DiskDatasourceImpl final : public DiskDatasource {
public:
    QCoro::Task<QList<DiskDeviceModel>> getMountedDevices() override;
    QCoro::Task<DiskSpaceModel> getMainDiskSpace() override;
};

} // namespace zazo
