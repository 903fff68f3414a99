/*
 * Turns a device kind into the icon code and the Portuguese badge text that a device row shows.
 * The two switches are independent but must stay in step, since the row pairs their answers on one
 * icon.
 */
#include "features/disk/presentation/widgets/disk_device_type_style.h"

#include "widgets/material_icon.h"

namespace zazo {

char16_t deviceTypeIcon(DiskDeviceType type) {
    switch (type) {
    case DiskDeviceType::main: return MaterialIcon::storage;
    case DiskDeviceType::data: return MaterialIcon::folderShared;
    case DiskDeviceType::volume: return MaterialIcon::album;
    case DiskDeviceType::system: return MaterialIcon::settingsApplications;
    case DiskDeviceType::simulator: return MaterialIcon::phoneIphone;
    case DiskDeviceType::other: return MaterialIcon::devicesOther;
    }
    // Reached only by a value outside the named cases. The switch has no default label, so
    // compilers that check enum switches can warn about a kind left out.
    return MaterialIcon::devicesOther;
}

QString deviceTypeBadgeText(DiskDeviceType type) {
    switch (type) {
    case DiskDeviceType::main: return QStringLiteral("Disco Principal (Root)");
    case DiskDeviceType::data: return QStringLiteral("Volume de Dados");
    case DiskDeviceType::volume: return QStringLiteral("Volume Externo / DMG");
    case DiskDeviceType::system: return QStringLiteral("Sistema macOS");
    case DiskDeviceType::simulator: return QStringLiteral("Simulador iOS");
    case DiskDeviceType::other: return QStringLiteral("Outro");
    }
    return QStringLiteral("Outro");
}

} // namespace zazo
