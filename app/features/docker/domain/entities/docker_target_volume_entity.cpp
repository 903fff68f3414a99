/*
 * Formats a volume's sizes and judges by its file-system name whether it suits Docker's data.
 */
#include "features/docker/domain/entities/docker_target_volume_entity.h"

#include "core/format/size_text.h"

namespace zazo {

QString DockerTargetVolumeEntity::formattedFree() const { return SizeText::volume(freeBytes); }

QString DockerTargetVolumeEntity::formattedTotal() const { return SizeText::volume(totalBytes); }

bool DockerTargetVolumeEntity::fileSystemIdeal() const { return fileSystem.toLower() == QLatin1String("apfs"); }

bool DockerTargetVolumeEntity::fileSystemCompatible() const {
    const QString lower = fileSystem.toLower();
    // A longer name such as "Journaled HFS+" also passes through the contains test. An empty type
    // is neither ideal nor compatible.
    return lower == QLatin1String("apfs") || lower == QLatin1String("hfs") || lower.contains(QLatin1String("hfs+"));
}

} // namespace zazo
