#pragma once

#include "features/docker/domain/entities/docker_target_volume_entity.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

namespace zazo {

// Readers of what `mount`, `df -k` and `du -sk` print on a Mac. Pure text functions that
// never fail: unreadable text gives the empty answer.
namespace VolumeToolOutput {
// Mount point to file-system type, from lines "device on mount point (type, options…)".
// A later line for the same mount point wins.
QMap<QString, QString> mountFileSystems(const QString &mountOutput);
// The volumes under /Volumes/ of 1 GiB or more from `df -k`, typed from `fileSystems`,
// most free space first.
QList<DockerTargetVolumeEntity> externalVolumes(const QString &dfOutput, const QMap<QString, QString> &fileSystems);
// The mount point on the last line of `df -k <path>`; empty without a line after the header.
QString mountPointOfPath(const QString &dfOutput);
// The first field of `du -sk` in bytes.
qint64 duBytes(const QString &duOutput);
// True when du's standard error says it was refused a read ("du: …: Operation not permitted",
// "Permission denied").
bool duRefused(const QString &duErrors);
// A count of 1024-byte blocks in bytes; 0 when it is no whole non-negative number or the
// product would not fit.
qint64 kilobytes(const QString &field);
} // namespace VolumeToolOutput

} // namespace zazo
