#pragma once

#include "features/docker/data/models/docker_json.h"
#include "features/docker/domain/entities/docker_inventory_entity.h"

#include <QList>
#include <QString>

namespace zazo {

// Reads `docker system df -v --format {{json .}}`: one JSON object whose members Images,
// Containers, Volumes and BuildCache are arrays of objects. Never fails: what cannot be read
// gives defaults or the empty inventory.
struct DockerInventoryModel {
    using Json = DockerJson::Json;

    static DockerInventoryEntity fromSystemDfVerbose(const QString &text);

    // The objects of the report's member `key`; a missing member or one that is no array
    // gives none, and elements that are not objects are dropped.
    // The elements stay inside `report`, which must outlive the list.
    static QList<const Json *> list(const Json &report, const char *key);
    // The member read as a human size; absent or null counts as "0B".
    static qint64 size(const Json &item, const char *key);
    // The member read as a decimal integer; 0 when absent or unreadable.
    static qint64 integer(const Json &item, const char *key);
    static DockerImageItem image(const Json &item);
    static DockerContainerItem container(const Json &item);
    static DockerVolumeItem volume(const Json &item);
};

} // namespace zazo
