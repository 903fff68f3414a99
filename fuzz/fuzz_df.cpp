// Both df parsers on arbitrary text: neither may crash, and what they return must hold
// their promises (a device's used share within 0…1, the root volume's share a finite number).
#include "core/failure.h"
#include "features/disk/data/models/disk_device_model.h"
#include "features/disk/data/models/disk_space_model.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const auto device = zazo::DiskDeviceModel::fromDfLine(line);
        if (!device) continue;
        if (!(device->usedFraction >= 0.0 && device->usedFraction <= 1.0)) std::abort();
        if (device->filesystem.isEmpty() || device->mountPoint.isEmpty()) std::abort();
    }

    try {
        const zazo::DiskSpaceModel space = zazo::DiskSpaceModel::fromDfOutput(text);
        if (!std::isfinite(space.usedFraction)) std::abort();
    } catch (const zazo::FormatFailure &) {
        // Unreadable output is the expected answer to most inputs.
    }
    return 0;
}
