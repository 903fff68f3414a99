/*
 * Derives the figures and texts the Docker screens show from one measurement. Sums saturate rather
 * than overflow, and sizes go through formatBytes, so they share one format.
 */
#include "features/docker/domain/entities/docker_usage_entity.h"

#include "core/format/size_text.h"
#include "features/docker/domain/entities/byte_count.h"

namespace zazo {
namespace {
const QString kVolumesPrefix = QStringLiteral("/Volumes/");
}

const DockerUsageEntity DockerUsageEntity::notInstalled{};

QString DockerUsageEntity::formatBytes(qint64 bytes) { return SizeText::twoDecimal(bytes); }

qint64 DockerUsageEntity::reclaimableBytes() const {
    qint64 sum = 0;
    for (const DockerCategoryUsageEntity &category : categories) sum = ByteCount::saturatingAdd(sum, category.reclaimable);
    return sum;
}

QString DockerUsageEntity::formattedTotalFootprint() const {
    // An unreadable part counts as 0 here, so check footprintKnown() before showing this total.
    return formatBytes(ByteCount::saturatingAdd(actualBytes, cliDataBytes));
}

// The prefix ends in a slash, so "/Volumes/My SSD" is external and shows as "My SSD", while "/" or
// an empty mount point counts as the system disk.
bool DockerUsageEntity::isOnExternalVolume() const { return volumeMountPoint.startsWith(kVolumesPrefix); }

QString DockerUsageEntity::volumeDisplayName() const {
    if (!isOnExternalVolume()) return QStringLiteral("disco de sistema");
    return volumeMountPoint.mid(kVolumesPrefix.size());
}

} // namespace zazo
