#pragma once

#include "features/disk/domain/entities/disk_device_type.h"

#include <QString>

namespace zazo {

// One mounted file system as `df -h` printed it. Sizes stay the text df wrote (such as
// "460Gi"); only the capacity column becomes a number.
struct DiskDeviceEntity {
    QString filesystem;  // a device node such as /dev/disk3s1s1, or a name such as devfs
    QString size;
    QString used;
    QString capacity;    // with its "%" sign
    QString mountPoint;
    QString displayName; // the name shown to the user
    DiskDeviceType type = DiskDeviceType::other;
    double usedFraction = 0.0; // clamped to 0…1

    bool operator==(const DiskDeviceEntity &) const = default;
};

} // namespace zazo
