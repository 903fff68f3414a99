#include "features/docker/data/datasources/docker_datasource_impl.h"

#include "core/async/worker.h"
#include "core/failure.h"
#include "core/fs/home_folder.h"
#include "core/log_categories.h"
#include "core/process/apple_event_errors.h"
#include "features/docker/data/datasources/disk_image_files.h"
#include "features/docker/data/datasources/tool_run.h"
#include "features/docker/data/models/docker_inventory_model.h"
#include "features/docker/data/models/docker_json.h"
#include "features/docker/data/models/docker_prune_result_model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace zazo {
namespace {

bool isFolder(const QString &path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

// macOS answers EPERM for what its privacy protection withholds (other apps' containers on
// macOS 14 and later) and EACCES for what the file modes refuse: either way the program may
// not look, and what it would have read is unknown rather than absent.
bool refusedError(int error) { return error == EPERM || error == EACCES; }

bool statRefused(const QString &path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) != 0 && refusedError(errno);
}

// lsof's "no process has it open": exit 1 with nothing on either stream.
bool lsofSaidNobody(const ProcessResult &result) {
    return result.exitCode == 1 && result.stdoutText.trimmed().isEmpty() && result.stderrText.trimmed().isEmpty();
}

QStringList summaryArguments() {
    return {QStringLiteral("system"), QStringLiteral("df"), QStringLiteral("--format"), QStringLiteral("{{json .}}")};
}

// The data folder that one settings value names: the folder itself, or the folder that holds
// the file it names (also when that file is gone). Only an absolute path counts: a relative
// one would be read against the working directory, from which a reset would then delete.
QString folderFromSetting(const QString &value) {
    if (!value.startsWith(QLatin1Char('/'))) return {};
    const QString folder = isFolder(value) ? value : value.left(value.lastIndexOf(QLatin1Char('/')));
    return isFolder(folder) ? folder : QString();
}

// How a tool's run ended, for the zazo.docker lines beside the decision taken on it.
QString ending(const std::optional<ProcessResult> &result) {
    if (!result) return QStringLiteral("could not be started");
    return QStringLiteral("exit %1 %2").arg(result->exitCode).arg(result->firstErrorLine()).trimmed();
}

} // namespace

DockerDatasourceImpl::DockerDatasourceImpl(QString applicationsFolder, DockerCommandLimits limits, VolumeProbe probe)
    : setup_{std::move(applicationsFolder), limits, probe} {}

QString DockerDatasourceImpl::home() { return homeFolder().value_or(QString()); }

QCoro::Task<bool> DockerDatasourceImpl::isInstalled(Setup setup) {
    const QString home = DockerDatasourceImpl::home();
    if (isFolder(setup.applicationsFolder + QStringLiteral("/Docker.app"))) co_return true;
    if (isFolder(home + QStringLiteral("/.docker"))) co_return true;
    if (isFolder(home + QStringLiteral("/.colima"))) co_return true;
    const auto which = co_await runTool(QStringLiteral("which"), {QStringLiteral("docker")}, setup.limits.quick);
    const bool found = which && which->exitCode == 0;
    qCDebug(lcDocker).noquote() << "no Docker folder;" << (found ? "installed," : "not installed,")
                                << "which docker:" << ending(which);
    co_return found;
}

DockerDatasourceImpl::DataFolder DockerDatasourceImpl::resolveDataFolder() {
    const QString home = DockerDatasourceImpl::home();
    // Docker Desktop 4.34 and older keep the same keys in settings.json.
    const QString settingsFolder = home + QStringLiteral("/Library/Group Containers/group.com.docker/");
    QString settingsPath = settingsFolder + QStringLiteral("settings-store.json");
    if (!QFileInfo::exists(settingsPath) && !statRefused(settingsPath))
        settingsPath = settingsFolder + QStringLiteral("settings.json");
    const int descriptor = ::open(QFile::encodeName(settingsPath).constData(), O_RDONLY | O_CLOEXEC);
    // A settings file we may not read could name any folder: guessing the default one would
    // measure, and offer to delete, what may not be Docker's disk at all.
    if (descriptor < 0 && refusedError(errno)) return {QString(), settingsPath};
    if (descriptor >= 0) {
        QFile settings;
        if (settings.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            if (const auto object = DockerJson::object(QString::fromUtf8(settings.readAll()))) {
                for (const char *key : {"diskPath", "dataFolder", "DataFolder"}) {
                    const QString folder = folderFromSetting(DockerJson::text(*object, key).value_or(QString()));
                    if (!folder.isEmpty()) return {folder, QString()};
                }
            }
        } else {
            ::close(descriptor);
        }
    }
    // Colima keeps its VM disk in Lima's instance folder: ~/.colima/_lima/colima since 0.6,
    // ~/.lima/colima before; ~/.colima/default holds only its configuration today.
    for (const char *relative : {"Library/Containers/com.docker.docker/Data/vms/0/data",
                                 "Library/Containers/com.docker.docker/Data/vms/0", ".colima/_lima/colima", ".lima/colima",
                                 ".colima/default"}) {
        const QString folder = home + QLatin1Char('/') + QLatin1String(relative);
        if (isFolder(folder)) return {folder, QString()};
        if (statRefused(folder)) return {QString(), folder};
    }
    return {};
}

QString DockerDatasourceImpl::resolveDiskImage(const QString &folder) {
    if (folder.isEmpty()) return {};
    const QStringList names = dockerDiskImageNames();
    for (const QString &name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

QCoro::Task<bool> DockerDatasourceImpl::dockerAppRunning(Setup setup) {
    for (const QString &pattern : {QStringLiteral("com.docker.backend"), QStringLiteral("Docker Desktop")}) {
        const auto result = co_await runTool(QStringLiteral("pgrep"), {QStringLiteral("-f"), pattern}, setup.limits.quick);
        if (result && result->exitCode == 0 && !result->stdoutText.trimmed().isEmpty()) {
            qCDebug(lcDocker).noquote() << "Docker Desktop is running: pgrep found" << pattern;
            co_return true;
        }
    }
    qCDebug(lcDocker) << "Docker Desktop is not running";
    co_return false;
}

QCoro::Task<DockerDatasourceImpl::OpenFilesCheck> DockerDatasourceImpl::checkOpenFiles(QString file, Setup setup) {
    ProcessResult result;
    try {
        result = co_await runProcess(QStringLiteral("lsof"), {QStringLiteral("-t"), QStringLiteral("--"), file},
                                     setup.limits.openFiles);
    } catch (const ProcessStartFailure &failure) {
        co_return OpenFilesCheck{OpenFilesCheck::Answer::failed, failure.message()};
    }
    // Exit 0 lists the holders' process ids. Exit 1 is both "nobody" and lsof's own errors
    // ("lsof: status error on …", warnings about a stale network mount): only silence on both
    // streams means nobody, and anything else is a check that could not tell.
    if (result.exitCode == 0 && !result.stdoutText.trimmed().isEmpty()) {
        qCDebug(lcDocker).noquote() << file << "is open: lsof listed" << result.stdoutText.simplified();
        co_return OpenFilesCheck{OpenFilesCheck::Answer::inUse, QString()};
    }
    if (lsofSaidNobody(result)) co_return OpenFilesCheck{OpenFilesCheck::Answer::nobody, QString()};
    QString line = result.firstErrorLine();
    if (line.isEmpty()) line = QStringLiteral("lsof terminou com o código ") + QString::number(result.exitCode);
    qCDebug(lcDocker).noquote() << file << "could not be checked: lsof" << line;
    co_return OpenFilesCheck{OpenFilesCheck::Answer::failed, line};
}

QCoro::Task<std::optional<QList<DockerCategoryUsageModel>>> DockerDatasourceImpl::dockerSystemDf(Setup setup) {
    const auto result = co_await runTool(QStringLiteral("docker"), summaryArguments(), setup.limits.summary);
    if (!result || result->exitCode != 0) {
        qCDebug(lcDocker).noquote() << "engine unreachable: docker system df" << ending(result);
        co_return std::nullopt;
    }
    co_return DockerCategoryUsageModel::fromNdjson(result->stdoutText);
}

QCoro::Task<DockerUsageModel> DockerDatasourceImpl::getDockerUsage() {
    const Setup setup = setup_;
    if (!co_await isInstalled(setup)) co_return DockerUsageModel{DockerUsageEntity::notInstalled};

    const QString home = DockerDatasourceImpl::home();
    const DataFolder found = resolveDataFolder();
    const QString dataFolder = found.path;
    const QString diskImage = resolveDiskImage(dataFolder);
    const QString measured = dataFolder.isEmpty() ? home + QStringLiteral("/Library/Containers/com.docker.docker") : dataFolder;
    const QString cliFolder = home + QStringLiteral("/.docker");

    // The remaining probes read independent things: all of them start now and run together;
    // the record is the same as if they ran one after another.
    const VolumeProbe &probe = setup.probe;
    auto apparent = probe.fileLength(diskImage);
    auto actual = probe.diskUse(measured);
    auto cliData = probe.diskUse(cliFolder);
    auto report = dockerSystemDf(setup);
    auto appRunning = dockerAppRunning(setup);
    // Both volume questions need mount's answer: it is asked once.
    const VolumeProbe::FileSystems fileSystems = co_await probe.mountFileSystems();
    auto volume = probe.volumeForPath(dataFolder.isEmpty() ? home : dataFolder, fileSystems);
    auto externalVolumes = probe.externalVolumes(fileSystems);

    DockerUsageModel usage;
    usage.installed = true;
    usage.dataFolder = dataFolder;
    usage.diskImagePath = diskImage;
    usage.apparentBytes = co_await apparent;
    const VolumeProbe::DiskUse actualUse = co_await actual;
    const VolumeProbe::DiskUse cliUse = co_await cliData;
    usage.actualBytes = actualUse.bytes;
    usage.cliDataBytes = cliUse.bytes;
    // Without the settings' answer the data may be anywhere: what the default folder holds is
    // no measure of it.
    if (!found.refusedPath.isEmpty()) {
        usage.unreadablePaths << found.refusedPath;
        usage.actualUnreadable = true;
        usage.actualBytes = 0;
    }
    if (actualUse.refused) {
        if (!usage.unreadablePaths.contains(measured)) usage.unreadablePaths << measured;
        usage.actualUnreadable = true;
    }
    if (cliUse.refused) {
        usage.unreadablePaths << cliFolder;
        usage.cliDataUnreadable = true;
    }
    const PathVolume pathVolume = co_await volume;
    usage.volumeMountPoint = pathVolume.mountPoint;
    usage.volumeFileSystem = pathVolume.fileSystem;
    usage.externalVolumes = co_await externalVolumes;
    const auto categories = co_await report;
    usage.engineReachable = categories.has_value();
    if (categories) usage.categories = QList<DockerCategoryUsageEntity>(categories->cbegin(), categories->cend());
    usage.appRunning = co_await appRunning;
    co_return usage;
}

QCoro::Task<DockerInventoryEntity> DockerDatasourceImpl::getInventory() {
    const Setup setup = setup_;
    const auto result = co_await runTool(QStringLiteral("docker"),
                                         {QStringLiteral("system"), QStringLiteral("df"), QStringLiteral("-v"),
                                          QStringLiteral("--format"), QStringLiteral("{{json .}}")},
                                         setup.limits.verbose);
    if (!result || result->exitCode != 0) {
        qCDebug(lcDocker).noquote() << "no inventory: docker system df -v" << ending(result);
        co_return DockerInventoryEntity::empty;
    }
    // A large engine's report (thousands of items) takes longer to read than the UI thread
    // may stall.
    auto parse = [output = result->stdoutText] { return DockerInventoryModel::fromSystemDfVerbose(output); };
    co_return co_await runOnWorker(std::move(parse));
}

QCoro::Task<DockerPruneResult> DockerDatasourceImpl::pruneDocker() {
    const Setup setup = setup_;
    ProcessResult result;
    try {
        result = co_await runProcess(QStringLiteral("docker"),
                                     {QStringLiteral("system"), QStringLiteral("prune"), QStringLiteral("-f")},
                                     setup.limits.prune);
    } catch (const ProcessStartFailure &failure) {
        qCDebug(lcDocker).noquote() << "prune failed:" << failure.message();
        co_return DockerPruneResult{0, failure.message()};
    }
    // A prune that did not run says so: "freed 0 B" would read as "nothing to free".
    if (result.exitCode != 0) {
        qCDebug(lcDocker).noquote() << "prune failed:" << ending(result);
        co_return DockerPruneResult{0, result.firstErrorLine()};
    }
    DockerPruneResult pruned = DockerPruneResultModel::fromPruneOutput(result.stdoutText);
    qCDebug(lcDocker) << "prune freed" << pruned.freedBytes << "bytes";
    co_return pruned;
}

QCoro::Task<DockerResetResult> DockerDatasourceImpl::resetDiskImage() {
    const Setup setup = setup_;
    if (co_await dockerAppRunning(setup)) co_return DockerResetResult::dockerRunning;
    // Docker Desktop's processes are not the only users of the disk: a Colima VM, or any
    // engine the client reaches, may run on it. An engine that answers, or a check that
    // ended abnormally (past its time limit), leaves the disk alone. A client that cannot be
    // started proves nothing about the VM: the open-files test below decides then.
    const auto engine = co_await runTool(QStringLiteral("docker"), summaryArguments(), setup.limits.summary);
    if (engine && (engine->exitCode == 0 || engine->exitCode == -1)) {
        qCDebug(lcDocker).noquote() << "reset refused: an engine may be using the disk: docker system df" << ending(engine);
        co_return DockerResetResult::dockerRunning;
    }

    const QString folder = resolveDataFolder().path;
    const QString image = resolveDiskImage(folder);
    if (image.isEmpty()) {
        qCDebug(lcDocker).noquote() << "reset: no disk image in"
                                    << (folder.isEmpty() ? QStringLiteral("any data folder") : folder);
        co_return DockerResetResult::notFound;
    }

    // Whatever runs the VM holds its disk open. Deleting it under a running VM loses
    // everything on it; a needless refusal costs a retry. So anything but lsof's clear
    // "nobody" for every image that is there refuses.
    const QStringList names = dockerDiskImageNames();
    for (const QString &name : names) {
        const QString file = folder + QLatin1Char('/') + name;
        if (!QFileInfo(file).isFile()) continue;
        const OpenFilesCheck check = co_await checkOpenFiles(file, setup);
        if (check.answer == OpenFilesCheck::Answer::inUse) co_return DockerResetResult::dockerRunning;
        if (check.answer == OpenFilesCheck::Answer::failed)
            co_return DockerResetResult{DockerResetOutcome::checkFailed, 0, check.errorLine};
    }

    // What the image occupies, measured before it goes; its nominal length means nothing here.
    const qint64 freed = co_await setup.probe.duBytes(image);
    // Unlinking a large image can take seconds: off the UI thread.
    // Named before the await: a lambda inside the co_await expression is a known miscompile.
    auto removeImages = [folder] { return removeDockerDiskImages(folder); };
    auto removal = runOnWorker(std::move(removeImages));
    const bool removed = co_await std::move(removal);
    qCDebug(lcDocker).noquote() << "reset:" << (removed ? "removed the disk images in" : "could not remove the disk images in")
                                << folder;
    if (!removed) co_return DockerResetResult::failed;
    co_return DockerResetResult{DockerResetOutcome::success, freed};
}

QCoro::Task<DockerQuitResult> DockerDatasourceImpl::quitDockerApp() {
    const Setup setup = setup_;
    ProcessResult result;
    try {
        result = co_await runProcess(QStringLiteral("osascript"),
                                     {QStringLiteral("-e"), QStringLiteral("quit app \"Docker\"")},
                                     setup.limits.automation);
    } catch (const ProcessStartFailure &failure) {
        co_return DockerQuitResult{DockerQuitOutcome::failed, failure.message()};
    }
    if (result.exitCode == 0) co_return DockerQuitResult{};
    if (appleEventRefused(result.stderrText)) co_return DockerQuitResult{DockerQuitOutcome::automationRefused, QString()};
    QString line = result.firstErrorLine();
    if (line.isEmpty()) line = QStringLiteral("osascript terminou com o código ") + QString::number(result.exitCode);
    co_return DockerQuitResult{DockerQuitOutcome::failed, line};
}

QCoro::Task<> DockerDatasourceImpl::openDockerApp() {
    const Setup setup = setup_;
    co_await runTool(QStringLiteral("open"), {QStringLiteral("-a"), QStringLiteral("Docker")}, setup.limits.quick);
}

} // namespace zazo
