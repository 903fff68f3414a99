/*
 * Parses the text of the Mac's disk tools into mount points, file-system types and byte counts.
 * The table from mountFileSystems is meant as input for externalVolumes, which looks up each df
 * mount point in it to learn the type. Column splitting is left to DfColumns, and block counts
 * pass through kilobytes, so a bad number becomes 0 instead of an error.
 */
#include "features/docker/data/models/volume_tool_output.h"

#include "features/disk/data/models/df_columns.h"
#include "features/docker/domain/entities/byte_count.h"

#include <QStringList>

#include <algorithm>

namespace zazo::VolumeToolOutput {
namespace {
const QString kVolumesPrefix = QStringLiteral("/Volumes/");
constexpr qint64 kOneGiB = qint64(1) << 30;
constexpr qsizetype kDfColumns = 9; // Filesystem … %iused, Mounted on
} // namespace

QMap<QString, QString> mountFileSystems(const QString &mountOutput) {
    static const QString on = QStringLiteral(" on ");
    static const QString open = QStringLiteral(" (");
    QMap<QString, QString> types;
    const QStringList lines = mountOutput.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const qsizetype onAt = line.indexOf(on);
        // The last " (" opens the options, so a mount point with brackets of its own stays whole:
        // "/dev/disk4s1 on /Volumes/Disk (1) (hfs, local)" gives "/Volumes/Disk (1)" and "hfs".
        const qsizetype openAt = line.lastIndexOf(open);
        if (onAt < 0 || openAt < 0 || onAt >= openAt) continue;
        const QString mountPoint = line.mid(onAt + on.size(), openAt - onAt - on.size());
        QString type = line.mid(openAt + open.size()).section(QLatin1Char(','), 0, 0);
        // With no options after the type, as in "(apfs)", the closing bracket is still attached.
        type.remove(QLatin1Char(')'));
        types.insert(mountPoint, type.trimmed());
    }
    return types;
}

QList<DockerTargetVolumeEntity> externalVolumes(const QString &dfOutput, const QMap<QString, QString> &fileSystems) {
    QList<DockerTargetVolumeEntity> volumes;
    const QStringList lines = dfOutput.split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < lines.size(); ++i) { // the first line is the header
        const QStringList fields = DfColumns::split(lines.at(i));
        // A short line is no volume line here, even where a reader of the same columns
        // would take its last field as a mount point.
        if (fields.size() < kDfColumns) continue;
        const QString mountPoint = DfColumns::mountPoint(fields);
        if (!mountPoint.startsWith(kVolumesPrefix)) continue;
        DockerTargetVolumeEntity volume;
        volume.totalBytes = kilobytes(fields.at(1));
        volume.freeBytes = kilobytes(fields.at(3));
        // Exactly 1048576 blocks make 1 GiB and pass. An unreadable total has become 0 and is
        // dropped here too.
        if (volume.totalBytes < kOneGiB) continue;
        volume.mountPoint = mountPoint;
        volume.name = mountPoint.mid(kVolumesPrefix.size());
        // The lookup needs the same spelling of the mount point in both outputs; otherwise the
        // type stays empty.
        volume.fileSystem = fileSystems.value(mountPoint);
        volumes.append(std::move(volume));
    }
    // The stable sort keeps df's order among volumes with equal free space.
    std::stable_sort(volumes.begin(), volumes.end(), [](const DockerTargetVolumeEntity &a, const DockerTargetVolumeEntity &b) {
        return a.freeBytes > b.freeBytes;
    });
    return volumes;
}

QString mountPointOfPath(const QString &dfOutput) {
    QString text = dfOutput;
    // Read as a person would: the final line break ends the last line, it starts no new one.
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() < 2) return {};
    return DfColumns::mountPoint(DfColumns::split(lines.last()));
}

qint64 duBytes(const QString &duOutput) {
    const QStringList fields = DfColumns::split(duOutput);
    return fields.isEmpty() ? 0 : kilobytes(fields.first());
}

bool duRefused(const QString &duErrors) {
    return duErrors.contains(QStringLiteral(": Operation not permitted")) || duErrors.contains(QStringLiteral(": Permission denied"));
}

// Takes decimal text only: "4" gives 4096, while "-", "-5" or an empty field gives 0.
qint64 kilobytes(const QString &field) {
    bool ok = false;
    const qint64 blocks = field.toLongLong(&ok, 10);
    if (!ok || blocks < 0) return 0;
    return ByteCount::productOrZero(blocks, 1024);
}

} // namespace zazo::VolumeToolOutput
