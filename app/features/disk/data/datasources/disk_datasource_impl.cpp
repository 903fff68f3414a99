/*
 * Runs df through runProcess and hands its text to the model parsers. Both queries wait at most
 * dfTimeLimit_ and check the exit code before they parse, so output from a failed run is never
 * read as figures.
 */
#include "features/disk/data/datasources/disk_datasource_impl.h"

#include "core/failure.h"
#include "core/process/process_runner.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace zazo {

QCoro::Task<QList<DiskDeviceModel>> DiskDatasourceImpl::getMountedDevices() {
    const ProcessResult result = co_await runProcess(QStringLiteral("df"), {QStringLiteral("-h")}, dfTimeLimit_);
    if (result.exitCode != 0) throw Failure(QStringLiteral("Falha ao executar df -h: ") + result.stderrText);

    QList<DiskDeviceModel> devices;
    const QStringList lines = result.stdoutText.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // The header and the empty piece after the last line break yield no device and are
        // skipped.
        if (auto device = DiskDeviceModel::fromDfLine(line)) devices.append(std::move(*device));
    }
    // Stable: volumes of one kind keep the order in which df printed them.
    std::stable_sort(devices.begin(), devices.end(), [](const DiskDeviceModel &a, const DiskDeviceModel &b) {
        return rank(a.type) < rank(b.type);
    });
    co_return devices;
}

// The root_ prefix affects just the folder test. The returned path goes without it, because it
// becomes df's argument.
QString DiskDatasourceImpl::mainVolume() const {
    const QString dataVolume = QString::fromLatin1(kDataVolume);
    return QFileInfo(root_ + dataVolume).isDir() ? dataVolume : QStringLiteral("/");
}

QCoro::Task<DiskSpaceModel> DiskDatasourceImpl::getMainDiskSpace() {
    const QString volume = mainVolume();
    const ProcessResult result = co_await runProcess(QStringLiteral("df"), {QStringLiteral("-h"), volume}, dfTimeLimit_);
    if (result.exitCode != 0)
        throw Failure(QStringLiteral("Falha ao executar df -h ") + volume + QStringLiteral(": ") + result.stderrText);
    co_return DiskSpaceModel::fromDfOutput(result.stdoutText);
}

} // namespace zazo
