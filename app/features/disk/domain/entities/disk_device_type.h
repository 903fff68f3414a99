#pragma once

#include <QString>

namespace zazo {

// How a mounted file system is classified. The declaration order is the rank that sorts
// the device list: the root volume first, pseudo file systems last.
enum class DiskDeviceType {
    main,      // the root file system, mounted on "/"
    data,      // the user-data volume, /System/Volumes/Data
    volume,    // an external drive, disk image or other device-node file system
    system,    // another system volume under /System/Volumes/
    simulator, // a simulator runtime image
    other,     // pseudo file systems, automounter maps
};

inline constexpr int rank(DiskDeviceType type) { return static_cast<int>(type); }

// "DiskDeviceType." followed by the value's name.
QString toString(DiskDeviceType type);

} // namespace zazo
