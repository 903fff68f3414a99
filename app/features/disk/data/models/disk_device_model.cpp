/*
 * Turns one line of df output into a device record. fromDfLine splits the line, rejects what is no
 * device line and copies the columns, and classify then derives the type and display name from
 * them.
 */
#include "features/disk/data/models/disk_device_model.h"

#include "features/disk/data/models/df_columns.h"

#include <algorithm>

namespace zazo {
namespace {

// Gives "b" for "/a/b", and the whole text when it holds no slash.
QString lastSegment(const QString &path) { return path.section(QLatin1Char('/'), -1); }

// Needs mountPoint and filesystem filled in. The first match wins, so the order matters: the exact
// data volume path must precede the /System/Volumes/ prefix that also matches it, and the
// CoreSimulator test must precede the /dev/ test, or a simulator image on a device node would
// count as a plain volume. "/Volumes/USB Disk" is shown as "USB Disk".
void classify(DiskDeviceModel &device) {
    const QString &mount = device.mountPoint;
    static const QString volumesPrefix = QStringLiteral("/Volumes/");
    static const QString systemVolumesPrefix = QStringLiteral("/System/Volumes/");
    if (mount == QLatin1String("/")) {
        device.type = DiskDeviceType::main;
        device.displayName = QStringLiteral("Macintosh HD (Root / Sistema)");
    } else if (mount == QLatin1String("/System/Volumes/Data")) {
        device.type = DiskDeviceType::data;
        device.displayName = QStringLiteral("Macintosh HD - Dados do Usuário");
    } else if (mount.startsWith(volumesPrefix)) {
        device.type = DiskDeviceType::volume;
        device.displayName = mount.mid(volumesPrefix.size());
    } else if (mount.contains(QLatin1String("CoreSimulator"))) {
        device.type = DiskDeviceType::simulator;
        device.displayName = lastSegment(mount);
    } else if (mount.startsWith(systemVolumesPrefix)) {
        device.type = DiskDeviceType::system;
        device.displayName = QStringLiteral("macOS Sistema (") + lastSegment(mount) + QLatin1Char(')');
    } else if (device.filesystem.startsWith(QLatin1String("/dev/"))) {
        device.type = DiskDeviceType::volume;
        device.displayName = lastSegment(mount);
    } else {
        device.type = DiskDeviceType::other;
        device.displayName = mount;
    }
}

} // namespace

std::optional<DiskDeviceModel> DiskDeviceModel::fromDfLine(const QString &line) {
    const QStringList tokens = DfColumns::split(line);
    // This check also keeps the fixed column indexes below in range.
    if (tokens.size() < 6) return std::nullopt;
    if (tokens.at(0).compare(QLatin1String("filesystem"), Qt::CaseInsensitive) == 0) return std::nullopt;

    DiskDeviceModel device;
    device.filesystem = tokens.at(0);
    device.size = tokens.at(1);
    device.used = tokens.at(2);
    // tokens.at(3), the Avail column, is not kept for devices.
    device.capacity = tokens.at(4);
    device.mountPoint = DfColumns::mountPoint(tokens);
    // A capacity of "104%" parses to 1.04 and is stored as 1.0.
    device.usedFraction = std::clamp(DfColumns::capacityFraction(device.capacity), 0.0, 1.0);
    classify(device);
    return device;
}

} // namespace zazo
