#pragma once

#include "features/disk/data/datasources/disk_datasource.h"

#include <chrono>

namespace zazo {

// Runs `df -h` and `df -h /` and parses their output. Holds no state; retries nothing
// itself (the state container does).
class DiskDatasourceImpl final : public DiskDatasource {
public:
    // df hangs on a dead network share: past the limit a call fails like a non-zero exit.
    static constexpr std::chrono::milliseconds kDfTimeLimit{30000};

    explicit DiskDatasourceImpl(std::chrono::milliseconds dfTimeLimit = kDfTimeLimit) : dfTimeLimit_(dfTimeLimit) {}

    QCoro::Task<QList<DiskDeviceModel>> getMountedDevices() override;
    QCoro::Task<DiskSpaceModel> getMainDiskSpace() override;

private:
    std::chrono::milliseconds dfTimeLimit_;
};

} // namespace zazo
