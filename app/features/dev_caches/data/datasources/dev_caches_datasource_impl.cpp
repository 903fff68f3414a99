#include "features/dev_caches/data/datasources/dev_caches_datasource_impl.h"

#include "core/async/worker.h"
#include "core/failure.h"
#include "core/process/process_runner.h"
#include "core/process/tool_search_path.h"
#include "features/dev_caches/data/models/simulator_device_model.h"
#include "features/dev_caches/domain/entities/dev_cache_catalogue.h"
#include "features/scanner/data/datasources/folder_scan.h"
#include "features/scanner/data/datasources/folder_walk.h"
#include "features/scanner/data/datasources/owner_writable_tree.h"
#include "features/scanner/data/datasources/scanner_datasource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace zazo {
namespace {

QString homeFolder() {
    if (!qEnvironmentVariableIsSet("HOME")) throw Failure(QStringLiteral("HOME environment variable not found"));
    return QFile::decodeName(qgetenv("HOME"));
}

const QString kSimulatorDevices = QStringLiteral("Library/Developer/CoreSimulator/Devices/");

// Folders only, never through a link: what is listed here may be moved to the Trash.
QFileInfoList foldersIn(const QString &folder) {
    QFileInfoList found;
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (!info.isSymLink()) found.append(info);
    return found;
}

// Newest first, so a user keeps the recent ones; the name breaks ties.
QList<DevCacheEntry> newestFirst(QFileInfoList folders) {
    std::sort(folders.begin(), folders.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime ta = a.lastModified(), tb = b.lastModified();
        return ta != tb ? ta > tb : a.fileName() < b.fileName();
    });
    QList<DevCacheEntry> entries;
    for (const QFileInfo &info : folders) entries.append({info.fileName(), info.absoluteFilePath()});
    return entries;
}

QList<DevCacheEntry> entriesOf(const QString &folder, DevCacheEntries kind) {
    if (kind == DevCacheEntries::subfolders) return newestFirst(foldersIn(folder));
    if (kind != DevCacheEntries::archives) return {};
    QFileInfoList archives;
    for (const QFileInfo &day : foldersIn(folder))
        for (const QFileInfo &bundle : foldersIn(day.absoluteFilePath()))
            if (bundle.suffix() == QLatin1String("xcarchive")) archives.append(bundle);
    return newestFirst(archives);
}

bool isFolder(const QString &path) {
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

// The catalogue's caches present under `home`; the simulator devices' row gets the folders
// of `devices` that exist, and is left out when simctl listed none.
QList<DevCacheEntity> presentCaches(const QString &home, const QList<SimulatorDeviceModel> &devices) {
    QList<DevCacheEntity> present;
    for (const DevCacheDefinition &definition : devCacheCatalogue()) {
        DevCacheEntity cache{definition, {}, {}};
        if (definition.id == QLatin1String(kUnavailableSimulatorsId)) {
            if (devices.isEmpty()) continue;
            for (const SimulatorDeviceModel &device : devices) {
                const QString path = home + QLatin1Char('/') + kSimulatorDevices + device.udid;
                if (isFolder(path)) cache.paths.append(path);
            }
            present.append(cache);
            continue;
        }
        for (const QString &folder : definition.folders) {
            const QString path = home + QLatin1Char('/') + folder;
            if (isFolder(path)) cache.paths.append(path);
        }
        if (cache.paths.isEmpty()) continue;
        if (definition.entries != DevCacheEntries::none) cache.entries = entriesOf(cache.paths.front(), definition.entries);
        present.append(cache);
    }
    return present;
}

QByteArray relativeTo(const QString &home, const QString &path) {
    return QFile::encodeName(path.mid(home.size() + 1));
}

} // namespace

QCoro::Task<DevCacheListEntity> DevCachesDatasourceImpl::findCaches() {
    const QString home = homeFolder();
    DevCacheListEntity list;
    QList<SimulatorDeviceModel> devices;
    try {
        const ProcessResult result = co_await runProcess(
            QStringLiteral("xcrun"),
            {QStringLiteral("simctl"), QStringLiteral("list"), QStringLiteral("devices"), QStringLiteral("unavailable"),
             QStringLiteral("-j")},
            kSimulatorListLimit);
        if (result.exitCode == 0) devices = SimulatorDeviceModel::unavailableFromSimctlJson(result.stdoutText);
        else
            list.simulatorDevicesError = QStringLiteral("Simulator devices: ") + result.firstErrorLine();
    } catch (const Failure &failure) {
        list.simulatorDevicesError = QStringLiteral("Simulator devices: ") + failure.message();
    }
    auto look = [home, devices] { return presentCaches(home, devices); };
    list.caches = co_await runOnWorker(std::move(look));
    co_return list;
}

QCoro::Task<DevCacheSize> DevCachesDatasourceImpl::measure(DevCacheEntity cache, CancellationToken cancel) {
    const QString home = homeFolder();
    std::vector<QByteArray> roots;
    for (const QString &path : cache.paths) roots.push_back(relativeTo(home, path));
    for (const DevCacheEntry &entry : cache.entries) roots.push_back(relativeTo(home, entry.path));
    auto open = [home] { return openFolder(home); };
    const std::shared_ptr<OpenFolder> base = co_await runOnWorker(WorkerPool::walks(), std::move(open));
    if (cancel.isCancelled()) throw Cancelled();
    const WalkTotals totals = co_await walkFolders(WorkerPool::walks(), base->take(), std::move(roots), cancel);
    if (totals.cancelled) throw Cancelled();

    // Entries lie inside the cache's folders and were walked for themselves: the cache's
    // figures are everything added up.
    DevCacheSize size;
    qint64 newest = 0;
    for (size_t i = 0; i < totals.sizes.size(); ++i) {
        size.total.bytes += totals.sizes[i];
        newest = std::max(newest, totals.newest[i]);
    }
    const auto when = [](qint64 seconds) { return seconds > 0 ? QDateTime::fromSecsSinceEpoch(seconds) : QDateTime(); };
    size.total.lastChanged = when(newest);
    const size_t first = size_t(cache.paths.size());
    for (qsizetype i = 0; i < cache.entries.size(); ++i)
        size.entries.append({totals.sizes[first + i], when(totals.newest[first + i])});
    co_return size;
}

QCoro::Task<ToolActivity> DevCachesDatasourceImpl::activity(QList<RunningProcess> processes) {
    for (const RunningProcess &process : processes) {
        try {
            const ProcessResult result = co_await runProcess(
                QStringLiteral("pgrep"),
                {process.fullCommandLine ? QStringLiteral("-f") : QStringLiteral("-x"), process.pattern},
                kProcessCheckLimit);
            // pgrep: 0 found, 1 none, anything else its own trouble.
            if (result.exitCode == 0) co_return ToolActivity::running;
            if (result.exitCode != 1) co_return ToolActivity::unknown;
        } catch (const Failure &) {
            co_return ToolActivity::unknown;
        }
    }
    co_return ToolActivity::idle;
}

bool DevCachesDatasourceImpl::hasProgram(const QString &name) { return !findProgram(name).isEmpty(); }

QCoro::Task<CleanCommandOutcome> DevCachesDatasourceImpl::runCleanCommand(CleanCommand command, CancellationToken stop) {
    const QString program = findProgram(command.program);
    if (program.isEmpty()) co_return CleanCommandOutcome{};
    ProcessOptions options;
    options.workingDirectory = homeFolder();
    options.closeStdin = true;
    options.extraEnvironment = command.environment;
    options.stop = stop;
    try {
        const ProcessResult result = co_await runProcess(program, command.arguments, kCleanLimit, std::move(options));
        if (result.stopped) co_return CleanCommandOutcome{CleanCommandOutcome::Kind::stopped, {}};
        if (result.exitCode == 0) co_return CleanCommandOutcome{CleanCommandOutcome::Kind::succeeded, {}};
        QString reason = result.firstErrorLine();
        if (reason.isEmpty()) reason = QStringLiteral("exited with status %1").arg(result.exitCode);
        co_return CleanCommandOutcome{CleanCommandOutcome::Kind::failed, reason};
    } catch (const Failure &failure) {
        co_return CleanCommandOutcome{CleanCommandOutcome::Kind::failed, failure.message()};
    }
}

QCoro::Task<FileOutcome> DevCachesDatasourceImpl::moveToTrash(QString path) {
    const auto scanner = scanner_;
    co_return co_await scanner->moveToTrash(path);
}

QCoro::Task<FileOutcome> DevCachesDatasourceImpl::makeOwnerWritable(QString path) {
    auto change = [path] { return makeTreeOwnerWritable(path); };
    co_return co_await runOnWorker(std::move(change));
}

} // namespace zazo
