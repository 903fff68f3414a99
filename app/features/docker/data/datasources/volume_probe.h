#pragma once

#include "features/docker/domain/entities/docker_target_volume_entity.h"

#include <QList>
#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace zazo {

// The volume that holds a path: its mount point and file-system type, each empty when unknown.
struct PathVolume {
    QString mountPoint;
    QString fileSystem;

    bool operator==(const PathVolume &) const = default;
};

// Answers the Docker feature's file-system questions from `mount`, `df -k`, `du -sk` and the
// file system. Never fails: a missing tool, a failed or timed-out run and unreadable output
// all give the neutral answer (0, empty text, empty list). Holds nothing between calls.
class VolumeProbe {
public:
    // How long each tool may take. `df` hangs on a dead network share and `du` on a drive
    // that went away; past its limit the run counts as failed.
    struct TimeLimits {
        std::chrono::milliseconds mount{std::chrono::seconds(10)};
        std::chrono::milliseconds df{std::chrono::seconds(10)};
        std::chrono::milliseconds du{std::chrono::seconds(120)};
    };

    VolumeProbe() = default;
    explicit VolumeProbe(TimeLimits limits) : limits_(limits) {}

    // Mount point to file-system type, from `mount`.
    using FileSystems = QMap<QString, QString>;
    QCoro::Task<FileSystems> mountFileSystems() const;
    // Volumes under /Volumes/ of 1 GiB or more, most free space first (`mount`, then `df -k`).
    // A caller that already has `mount`'s answer passes it, and mount is not run again.
    QCoro::Task<QList<DockerTargetVolumeEntity>> externalVolumes(std::optional<FileSystems> types = {}) const;
    // The volume holding `path` (`df -k path`, then `mount` unless `types` is given). The
    // empty path runs nothing.
    QCoro::Task<PathVolume> volumeForPath(QString path, std::optional<FileSystems> types = {}) const;
    // What `du -sk path` measured.
    struct DiskUse {
        qint64 bytes = 0;
        bool refused = false; // the system would not let du read (part of) the path: bytes mean nothing

        bool operator==(const DiskUse &) const = default;
    };
    // Bytes that `path` occupies on disk (`du -sk path`), or that reading it was refused. A
    // missing path runs nothing.
    QCoro::Task<DiskUse> diskUse(QString path) const;
    // diskUse's bytes, 0 when refused.
    QCoro::Task<qint64> duBytes(QString path) const;
    // The file's length as the file system reports it: a sparse image's nominal size, read
    // from one status lookup, never from its blocks. 0 for a missing file or a folder.
    QCoro::Task<qint64> fileLength(QString path) const;

private:
    TimeLimits limits_;
};

} // namespace zazo
