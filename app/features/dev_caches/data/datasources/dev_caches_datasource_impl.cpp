#include "features/dev_caches/data/datasources/dev_caches_datasource_impl.h"

#include "core/async/worker.h"
#include "core/failure.h"
#include "core/fs/folder_scan.h"
#include "core/fs/folder_walk.h"
#include "core/fs/home_folder.h"
#include "core/fs/home_trash.h"
#include "core/fs/owner_writable_tree.h"
#include "core/process/process_runner.h"
#include "core/process/tool_search_path.h"
#include "features/dev_caches/data/models/cache_location_model.h"
#include "features/dev_caches/data/models/simulator_device_model.h"
#include "features/dev_caches/domain/entities/dev_cache_catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <vector>

namespace zazo {
namespace {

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

QFileInfoList entryFoldersIn(const QString &folder, DevCacheEntries kind) {
    if (kind == DevCacheEntries::subfolders) return foldersIn(folder);
    QFileInfoList archives;
    if (kind != DevCacheEntries::archives) return archives;
    for (const QFileInfo &day : foldersIn(folder))
        for (const QFileInfo &bundle : foldersIn(day.absoluteFilePath()))
            if (bundle.suffix() == QLatin1String("xcarchive")) archives.append(bundle);
    return archives;
}

bool isFolder(const QString &path) {
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

// Xcode itself, not only the Command Line Tools, whose xcrun has no simctl: any Xcode*.app
// in the Applications folder (Xcode-beta.app, Xcode_16.2.app, ...), a link to one included,
// that holds a developer folder (the Xcodes version manager's app has none).
bool xcodeInstalled() {
    const QString folder = applicationsFolder();
    if (folder.isEmpty()) return false;
    const QDir applications(folder);
    for (const QString &app : applications.entryList({QStringLiteral("Xcode*.app")}, QDir::Dirs))
        if (QFileInfo(applications.filePath(app) + QStringLiteral("/Contents/Developer")).isDir()) return true;
    return false;
}

// The catalogue's caches present under `home`, where their tools said they keep them
// (`answered`, by cache id) or else where the catalogue says. The simulator devices' row gets
// the folders of `devices` that exist, and is left out when simctl listed none.
QList<DevCacheEntity> presentCaches(const QString &home, const QList<SimulatorDeviceModel> &devices,
                                    const QHash<QString, QString> &answered) {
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
        QStringList candidates;
        if (answered.contains(definition.id)) candidates.append(answered.value(definition.id));
        else
            for (const QString &folder : definition.folders) candidates.append(home + QLatin1Char('/') + folder);
        for (const QString &path : std::as_const(candidates))
            if (isFolder(path)) cache.paths.append(path);
        if (cache.paths.isEmpty()) continue;
        if (definition.entries != DevCacheEntries::none) {
            QFileInfoList entries;
            for (const QString &path : std::as_const(cache.paths)) entries += entryFoldersIn(path, definition.entries);
            cache.entries = newestFirst(entries);
        }
        present.append(cache);
    }
    return present;
}

// How the location queries and simctl run: from HOME, as a Finder-started app's working
// directory (`/`) is read-only; with nothing to read, so nothing can wait for an answer;
// and with no package-manager shim allowed to download a tool just to answer.
ProcessOptions toolOptions(const QString &home) {
    ProcessOptions options;
    options.workingDirectory = home;
    options.extraEnvironment = {{QStringLiteral("COREPACK_ENABLE_NETWORK"), QStringLiteral("0")}};
    options.closeStdin = true;
    return options;
}

// The folder a tool says it keeps its cache in; empty when it cannot say.
QCoro::Task<QString> askLocation(QString program, LocationQuery query, QString home) {
    try {
        const ProcessResult result = co_await runProcess(program, query.arguments,
                                                         DevCachesDatasourceImpl::kLocationLimit, toolOptions(home));
        if (result.exitCode != 0) co_return QString();
        co_return CacheLocationModel::folderFromAnswer(result.stdoutText, query.suffix, home);
    } catch (const Failure &) {
        co_return QString();
    }
}

struct UnavailableDevices {
    QList<SimulatorDeviceModel> devices;
    QString error;
};

QCoro::Task<UnavailableDevices> listUnavailableDevices(QString home) {
    UnavailableDevices found;
    try {
        const ProcessResult result = co_await runProcess(
            QStringLiteral("xcrun"),
            {QStringLiteral("simctl"), QStringLiteral("list"), QStringLiteral("devices"), QStringLiteral("unavailable"),
             QStringLiteral("-j")},
            DevCachesDatasourceImpl::kSimulatorListLimit, toolOptions(home));
        if (result.exitCode == 0) found.devices = SimulatorDeviceModel::unavailableFromSimctlJson(result.stdoutText);
        else
            found.error = QStringLiteral("Simulator devices: ") + result.firstErrorLine();
    } catch (const Failure &failure) {
        found.error = QStringLiteral("Simulator devices: ") + failure.message();
    }
    co_return found;
}

// The deepest folder holding every one of `paths` (absolute, cleaned) as a descendant, so a
// walk from it reaches each of them through names below it.
QString commonParent(const QStringList &paths) {
    QStringList common;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        QStringList parts = paths[i].split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!parts.isEmpty()) parts.removeLast();
        if (i == 0) {
            common = parts;
            continue;
        }
        qsizetype same = 0;
        while (same < common.size() && same < parts.size() && common[same] == parts[same]) ++same;
        common = common.mid(0, same);
    }
    return QLatin1Char('/') + common.join(QLatin1Char('/'));
}

// `path` by its names below `base`, one of its ancestors.
QByteArray relativeTo(const QString &base, const QString &path) {
    const qsizetype depth = base.split(QLatin1Char('/'), Qt::SkipEmptyParts).size();
    return QFile::encodeName(path.split(QLatin1Char('/'), Qt::SkipEmptyParts).mid(depth).join(QLatin1Char('/')));
}

} // namespace

QCoro::Task<DevCacheListEntity> DevCachesDatasourceImpl::findCaches() {
    const QString home = requiredHomeFolder();
    DevCacheListEntity list;
    list.home = home;

    // Every tool is asked at once; the answers are awaited afterwards.
    QStringList asked;
    std::vector<QCoro::Task<QString>> answers;
    for (const DevCacheDefinition &definition : devCacheCatalogue()) {
        if (definition.location.isEmpty()) continue;
        const QString program = findProgram(definition.location.program);
        if (program.isEmpty()) continue;
        asked.append(definition.id);
        answers.push_back(askLocation(program, definition.location, home));
    }
    auto lookForXcode = [] { return xcodeInstalled(); };
    UnavailableDevices devices;
    if (co_await runOnWorker(std::move(lookForXcode))) devices = co_await listUnavailableDevices(home);
    QHash<QString, QString> answered;
    for (size_t i = 0; i < answers.size(); ++i) {
        const QString folder = co_await std::move(answers[i]);
        if (!folder.isEmpty()) answered.insert(asked[qsizetype(i)], folder);
    }

    list.simulatorDevicesError = devices.error;
    auto look = [home, found = devices.devices, answered] { return presentCaches(home, found, answered); };
    list.caches = co_await runOnWorker(std::move(look));
    co_return list;
}

QCoro::Task<DevCacheSize> DevCachesDatasourceImpl::measure(DevCacheEntity cache, CancellationToken cancel) {
    // The cache's folders may lie outside HOME, where their tool keeps them: the walk starts
    // from the folder that holds them all, each of them reached without following a link.
    QStringList paths = cache.paths;
    for (const DevCacheEntry &entry : cache.entries) paths.append(entry.path);
    const QString parent = commonParent(paths);
    std::vector<QByteArray> roots;
    for (const QString &path : std::as_const(paths)) roots.push_back(relativeTo(parent, path));
    auto open = [parent] { return openFolder(parent); };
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
    options.workingDirectory = requiredHomeFolder();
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

QCoro::Task<FileOutcome> DevCachesDatasourceImpl::moveToTrash(QString path) { return moveToHomeTrash(std::move(path)); }

QCoro::Task<FileOutcome> DevCachesDatasourceImpl::makeOwnerWritable(QString path) {
    auto change = [path] { return makeTreeOwnerWritable(path); };
    co_return co_await runOnWorker(std::move(change));
}

} // namespace zazo
