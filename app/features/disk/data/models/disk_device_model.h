#pragma once

#include "features/disk/domain/entities/disk_device_entity.h"

#include <QString>

#include <optional>

namespace zazo {

// A device record as the data layer reads it from one line of `df -h`.
struct DiskDeviceModel : DiskDeviceEntity {
    // The device that one line describes, or nothing for a line that is not a device line
    // (blank, the header in any letter case, fewer than six columns). Never fails.
    static std::optional<DiskDeviceModel> fromDfLine(const QString &line);
};

} // namespace zazo
