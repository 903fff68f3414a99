#pragma once

#include "features/disk/domain/entities/disk_device_type.h"

#include <QString>

namespace zazo {

// How the device list presents each kind of file system.
char16_t deviceTypeIcon(DiskDeviceType type);
QString deviceTypeBadgeText(DiskDeviceType type);

} // namespace zazo
