#pragma once

#include "features/disk/data/datasources/disk_datasource.h"

#include <chrono>

namespace zazo {

// Runs `df -h` and `df -h <main volume>` and parses their output. Holds no state; retries
// nothing itself (the state container does).
class DiskDatasourceImpl final : public DiskDatasource {
public:
    // df hangs on a dead network share: past the limit a call fails like a non-zero exit.
    static constexpr std::chrono::milliseconds kDfTimeLimit{30000};

    // Since macOS 10.15 "/" is the small read-only system volume; the user's files, what the
    // user means by the disk, are on the data volume. `root` places it, for tests.
    static constexpr const char *kDataVolume = "/System/Volumes/Data";

    explicit DiskDatasourceImpl(std::chrono::milliseconds dfTimeLimit = kDfTimeLimit, QString root = {})
        : dfTimeLimit_(dfTimeLimit), root_(std::move(root)) {}

    QCoro::Task<QList<DiskDeviceModel>> getMountedDevices() override;
    QCoro::Task<DiskSpaceModel> getMainDiskSpace() override;

private:
    // The data volume when it exists, otherwise "/".
    QString mainVolume() const;

    std::chrono::milliseconds dfTimeLimit_;
    QString root_;
};

} // namespace zazo
