#pragma once

#include "features/docker/domain/entities/docker_target_volume_entity.h"

#include <QList>
#include <QStringList>

namespace zazo::test {

// One line per volume, "name|mount point|type|free|total", to compare a list at a glance.
inline QString describe(const QList<DockerTargetVolumeEntity> &volumes) {
    QStringList lines;
    for (const DockerTargetVolumeEntity &volume : volumes)
        lines << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(volume.name, volume.mountPoint, volume.fileSystem)
                     .arg(volume.freeBytes)
                     .arg(volume.totalBytes);
    return lines.join(QLatin1Char('\n'));
}

} // namespace zazo::test
