#pragma once

#include "features/docker/domain/entities/docker_category_usage_entity.h"
#include "features/docker/domain/entities/docker_target_volume_entity.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zazo {

// Docker's measured footprint on this Mac: where its data and disk image live, what they
// occupy, whether the engine answers and whether Docker Desktop runs.
struct DockerUsageEntity {
    bool installed = false;
    bool engineReachable = false; // the summary report could be read
    bool appRunning = false;      // a Docker Desktop process was seen
    QString diskImagePath;        // empty when none was found
    QString dataFolder;           // empty when none was found
    qint64 actualBytes = 0;       // occupied by the data folder (or Docker Desktop's container folder)
    qint64 apparentBytes = 0;     // the disk image's nominal length
    qint64 cliDataBytes = 0;      // occupied by ~/.docker
    QString volumeMountPoint;     // of the volume holding the data (or the home folder)
    QString volumeFileSystem;
    QList<DockerCategoryUsageEntity> categories;       // empty when the engine did not answer
    QList<DockerTargetVolumeEntity> externalVolumes;   // most free space first
    // Paths the system refused to let the program read (macOS's privacy protection of other
    // apps' containers), and the figures that are unknown because of it: such a figure is 0
    // and must not be shown as one.
    QStringList unreadablePaths{};
    bool actualUnreadable = false;
    bool cliDataUnreadable = false;

    // No trace of Docker: every flag false, every text empty, every size 0.
    static const DockerUsageEntity notInstalled;

    // The size text of every Docker screen (two decimals in GB).
    static QString formatBytes(qint64 bytes);

    qint64 reclaimableBytes() const;
    bool hasReclaimable() const { return reclaimableBytes() > 0; }
    QString formattedReclaimable() const { return formatBytes(reclaimableBytes()); }
    QString formattedActual() const { return formatBytes(actualBytes); }
    QString formattedApparent() const { return formatBytes(apparentBytes); }
    QString formattedCliData() const { return formatBytes(cliDataBytes); }
    // What Docker really occupies: data plus CLI data, never the image's nominal length.
    QString formattedTotalFootprint() const;
    // False when a part of the footprint could not be read.
    bool footprintKnown() const { return !actualUnreadable && !cliDataUnreadable; }
    bool isOnExternalVolume() const;
    // The external volume's name, or "disco de sistema".
    QString volumeDisplayName() const;
    bool canResetDiskImage() const { return installed && !appRunning && !diskImagePath.isEmpty(); }

    bool operator==(const DockerUsageEntity &) const = default;
};

} // namespace zazo
