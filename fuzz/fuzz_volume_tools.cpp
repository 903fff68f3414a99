// The readers of `mount`, `df -k` and `du -sk` output on arbitrary text: none may crash, and
// every external volume they report is one the probe may list (under /Volumes/, at least
// 1 GiB, sizes not negative, most free first).
#include "features/docker/data/models/volume_tool_output.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    using namespace zazo::VolumeToolOutput;

    const QMap<QString, QString> types = mountFileSystems(text);
    const QList<zazo::DockerTargetVolumeEntity> volumes = externalVolumes(text, types);
    for (qsizetype i = 0; i < volumes.size(); ++i) {
        const zazo::DockerTargetVolumeEntity &volume = volumes.at(i);
        if (!volume.mountPoint.startsWith(QLatin1String("/Volumes/"))) std::abort();
        if (volume.totalBytes < (qint64(1) << 30) || volume.freeBytes < 0) std::abort();
        if (i > 0 && volumes.at(i - 1).freeBytes < volume.freeBytes) std::abort();
        if (volume.fileSystem != types.value(volume.mountPoint)) std::abort();
        (void)volume.formattedFree();
        (void)volume.formattedTotal();
    }
    (void)mountPointOfPath(text);
    if (duBytes(text) < 0) std::abort();
    return 0;
}
