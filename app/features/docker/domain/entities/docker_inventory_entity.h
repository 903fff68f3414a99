#pragma once

#include "features/docker/domain/entities/docker_container_item.h"
#include "features/docker/domain/entities/docker_image_item.h"
#include "features/docker/domain/entities/docker_volume_item.h"

#include <QList>
#include <QtGlobal>

namespace zazo {

// Everything the Docker client's verbose report lists.
struct DockerInventoryEntity {
    QList<DockerImageItem> images;         // largest first
    QList<DockerContainerItem> containers; // in the report's order
    QList<DockerVolumeItem> volumes;       // largest first
    qint64 buildCacheBytes = 0;

    // The inventory of a report that could not be had or read.
    static const DockerInventoryEntity empty;

    qint64 imagesBytes() const;
    qint64 volumesBytes() const;
    bool isEmpty() const { return images.isEmpty() && containers.isEmpty() && volumes.isEmpty() && buildCacheBytes == 0; }

    bool operator==(const DockerInventoryEntity &) const = default;
};

} // namespace zazo
