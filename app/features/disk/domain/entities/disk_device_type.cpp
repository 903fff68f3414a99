/*
 * Maps each device type to a fixed text with a switch.
 */
#include "features/disk/domain/entities/disk_device_type.h"

namespace zazo {

QString toString(DiskDeviceType type) {
    switch (type) {
    case DiskDeviceType::main: return QStringLiteral("DiskDeviceType.main");
    case DiskDeviceType::data: return QStringLiteral("DiskDeviceType.data");
    case DiskDeviceType::volume: return QStringLiteral("DiskDeviceType.volume");
    case DiskDeviceType::system: return QStringLiteral("DiskDeviceType.system");
    case DiskDeviceType::simulator: return QStringLiteral("DiskDeviceType.simulator");
    case DiskDeviceType::other: return QStringLiteral("DiskDeviceType.other");
    }
    // Reached only by a value outside the enumerators, such as a cast integer. With no default
    // label, compilers can warn when a new enumerator lacks a case.
    return QStringLiteral("DiskDeviceType.other");
}

} // namespace zazo
