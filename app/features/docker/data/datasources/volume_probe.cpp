#include "features/docker/data/datasources/volume_probe.h"

#include "features/docker/data/datasources/tool_run.h"
#include "features/docker/data/models/volume_tool_output.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace zazo {

// Each coroutine copies the limits it needs before its first wait: the probe belongs to a
// data source that may be released while a command runs.

QCoro::Task<VolumeProbe::FileSystems> VolumeProbe::mountFileSystems() const {
    const auto limit = limits_.mount;
    // The exit code is not looked at: whatever mount printed is read.
    const auto result = co_await runTool(QStringLiteral("mount"), {}, limit);
    if (!result) co_return {};
    co_return VolumeToolOutput::mountFileSystems(result->stdoutText);
}

QCoro::Task<QList<DockerTargetVolumeEntity>> VolumeProbe::externalVolumes(std::optional<FileSystems> types) const {
    const VolumeProbe probe = *this;
    if (!types) types = co_await probe.mountFileSystems();
    const auto result = co_await runTool(QStringLiteral("df"), {QStringLiteral("-k")}, probe.limits_.df);
    if (!result || result->exitCode != 0) co_return {};
    co_return VolumeToolOutput::externalVolumes(result->stdoutText, *types);
}

QCoro::Task<PathVolume> VolumeProbe::volumeForPath(QString path, std::optional<FileSystems> types) const {
    if (path.isEmpty()) co_return {};
    const VolumeProbe probe = *this;
    const auto result = co_await runTool(QStringLiteral("df"), {QStringLiteral("-k"), path}, probe.limits_.df);
    if (!result || result->exitCode != 0) co_return {};
    const QString mountPoint = VolumeToolOutput::mountPointOfPath(result->stdoutText);
    if (mountPoint.isEmpty()) co_return {};
    if (!types) types = co_await probe.mountFileSystems();
    co_return PathVolume{mountPoint, types->value(mountPoint)};
}

QCoro::Task<VolumeProbe::DiskUse> VolumeProbe::diskUse(QString path) const {
    if (path.isEmpty()) co_return {};
    struct stat status {}; // follows links, as du does with its argument
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        co_return DiskUse{0, errno == EPERM || errno == EACCES};
    if (!S_ISDIR(status.st_mode) && !S_ISREG(status.st_mode)) co_return {};
    const auto result = co_await runTool(QStringLiteral("du"), {QStringLiteral("-sk"), path}, limits_.du);
    if (!result) co_return {};
    // du goes on past what it may not read and prints a total without it.
    if (VolumeToolOutput::duRefused(result->stderrText)) co_return DiskUse{0, true};
    if (result->exitCode != 0) co_return {};
    co_return DiskUse{VolumeToolOutput::duBytes(result->stdoutText), false};
}

QCoro::Task<qint64> VolumeProbe::duBytes(QString path) const {
    const VolumeProbe probe = *this;
    co_return (co_await probe.diskUse(std::move(path))).bytes;
}

QCoro::Task<qint64> VolumeProbe::fileLength(QString path) const {
    if (path.isEmpty()) co_return 0;
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode)) co_return 0;
    co_return static_cast<qint64>(status.st_size);
}

} // namespace zazo
