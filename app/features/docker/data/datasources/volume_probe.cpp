#include "features/docker/data/datasources/volume_probe.h"

#include "features/docker/data/datasources/tool_run.h"
#include "features/docker/data/models/volume_tool_output.h"

#include <QFile>
#include <QFileInfo>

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

QCoro::Task<qint64> VolumeProbe::duBytes(QString path) const {
    if (path.isEmpty()) co_return 0;
    const QFileInfo info(path); // follows links, as du does with its argument
    if (!info.isDir() && !info.isFile()) co_return 0;
    const auto result = co_await runTool(QStringLiteral("du"), {QStringLiteral("-sk"), path}, limits_.du);
    if (!result || result->exitCode != 0) co_return 0;
    co_return VolumeToolOutput::duBytes(result->stdoutText);
}

QCoro::Task<qint64> VolumeProbe::fileLength(QString path) const {
    if (path.isEmpty()) co_return 0;
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode)) co_return 0;
    co_return static_cast<qint64>(status.st_size);
}

} // namespace zazo
