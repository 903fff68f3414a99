/*
 * Resolves the searched folders, finds the projects in them, measures and dates those projects,
 * and moves artifacts into the Trash. The coroutines here prepare each disk job with copies of
 * what it needs, hand it to a worker and put the answers together. The settings object is the one
 * piece of state: it is read anew for each call about the folder list, and SearchedFolderList
 * decides what adding or removing a folder means. Cancellation leaves the walks and the search as
 * a raised Cancelled, while a move reports trouble in its outcome.
 */
#include "features/projects/data/datasources/projects_datasource_impl.h"

#include "core/async/worker.h"
#include "core/failure.h"
#include "core/fs/folder_scan.h"
#include "core/fs/folder_walk.h"
#include "core/fs/home_folder.h"
#include "core/fs/trash_move.h"
#include "features/projects/data/datasources/artifact_recheck.h"
#include "features/projects/data/datasources/project_discovery.h"
#include "features/projects/data/datasources/project_folders_settings.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace zazo {
namespace {

// Every default under `home`, the removed ones included; SearchedFolderList::paths() leaves those
// out.
QStringList defaultPaths(const QString &home) {
    QStringList paths;
    for (const QString &name : defaultProjectFolders()) paths.append(home + QLatin1Char('/') + name);
    return paths;
}

// Opens the project's folder on the walk pool and walks `folders` below it, leaving `skipped` out.
QCoro::Task<WalkTotals> walkProject(QString project, std::vector<QByteArray> folders, std::vector<QByteArray> skipped,
                                    CancellationToken cancel) {
    // Captures a copy of the path, since the job runs on another thread.
    auto open = [project] { return openFolder(project); };
    const std::shared_ptr<OpenFolder> base = co_await runOnWorker(WorkerPool::walks(), std::move(open));
    // Cancelling may happen while the folder is being opened; the walk is then not started at all.
    if (cancel.isCancelled()) throw Cancelled();
    WalkTotals totals =
        co_await walkFolders(WorkerPool::walks(), base->take(), std::move(folders), cancel, std::move(skipped));
    // The walk reports cancellation as a flag on its totals. Turning it into an exception here
    // keeps half-counted figures from reaching measureArtifact() and lastActive().
    if (totals.cancelled) throw Cancelled();
    co_return totals;
}

} // namespace


// HOME and the settings are read before the first suspension, and the job captures only copies, so
// the worker never touches this object.
QCoro::Task<SearchedFoldersEntity> ProjectsDatasourceImpl::searchedFolders() {
    const QString home = requiredHomeFolder();
    const SearchedFolderList list = settings_->load();
    // A folder on a sleeping or vanished disk answers slowly: not on the UI thread.
    auto resolve = [paths = list.paths(home), defaults = defaultPaths(home), excluded = list.removed] {
        return resolveSearchedFolders(paths, defaults, excluded);
    };
    co_return co_await runOnWorker(std::move(resolve));
}

// Loads both lists, changes them and writes both back without suspending in between. A missing
// HOME raises before anything is saved.
void ProjectsDatasourceImpl::addSearchedFolder(QString path) {
    const QString home = requiredHomeFolder();
    settings_->save(settings_->load().withAdded(path, home));
}

void ProjectsDatasourceImpl::removeSearchedFolder(QString path) {
    const QString home = requiredHomeFolder();
    settings_->save(settings_->load().withRemoved(path, home));
}

QCoro::Task<ProjectListEntity> ProjectsDatasourceImpl::findProjects(SearchedFoldersEntity folders,
                                                                    CancellationToken cancel) {
    // Added folders that do not exist stay in the user's list but are not searched.
    const QList<SearchedFolderEntity> searched = folders.existing();
    // Every searched folder on a walk thread of its own, all started before any is awaited.
    std::vector<QCoro::Task<QList<ProjectEntity>>> running;
    for (const SearchedFolderEntity &folder : searched) {
        auto discover = [folder, searched, cancel] { return discoverProjects(folder, searched, cancel); };
        running.push_back(runOnWorker(WorkerPool::walks(), std::move(discover)));
    }
    ProjectListEntity list;
    QList<FolderIdentity> seen;
    // Awaited in the order of the list, whichever search ends first, so the result does not depend
    // on timing.
    for (auto &task : running) {
        for (ProjectEntity &project : co_await task) {
            // Compares device and inode, not the path: a project reached through two searched
            // folders is kept once, under the path from the folder listed earlier.
            if (seen.contains(project.identity)) continue;
            seen.append(project.identity);
            list.projects.append(std::move(project));
        }
    }
    // A cancelled search raises instead of returning what it has gathered so far.
    if (cancel.isCancelled()) throw Cancelled();
    // The lists were appended folder by folder, so order across folders comes from this sort. It
    // compares by character code: "/x/Zed" comes before "/x/app".
    std::sort(list.projects.begin(), list.projects.end(),
              [](const ProjectEntity &a, const ProjectEntity &b) { return a.path < b.path; });
    co_return list;
}

QCoro::Task<qint64> ProjectsDatasourceImpl::measureArtifact(ProjectEntity project, ProjectArtifactEntity artifact,
                                                            CancellationToken cancel) {
    const WalkTotals totals =
        co_await walkProject(project.path, {QFile::encodeName(artifact.relativePath)}, {}, std::move(cancel));
    // One folder was asked for, so its size is the first and only entry.
    co_return totals.sizes.front();
}

QCoro::Task<QDateTime> ProjectsDatasourceImpl::lastActive(ProjectEntity project, CancellationToken cancel) {
    std::vector<QByteArray> skipped;
    // Kept artifacts are skipped as well, since keptReason is not looked at. Otherwise a build or
    // an install would make an untouched project look recently worked on.
    for (const ProjectArtifactEntity &artifact : project.artifacts) skipped.push_back(QFile::encodeName(artifact.relativePath));
    for (const QString &folder : project.nonSourceFolders) skipped.push_back(QFile::encodeName(folder));
    const WalkTotals totals = co_await walkProject(project.path, {QByteArray()}, std::move(skipped), std::move(cancel));
    const qint64 newest = totals.newest.front();
    // The walk counts in seconds. A value of 0 or less becomes an invalid date, the answer for a
    // project without files of its own.
    co_return newest > 0 ? QDateTime::fromSecsSinceEpoch(newest) : QDateTime();
}

QCoro::Task<FileOutcome> ProjectsDatasourceImpl::moveArtifactToTrash(ProjectEntity project,
                                                                              ProjectArtifactEntity artifact) {
    QString trash;
    // The caller expects an outcome, not an exception, so a missing HOME is turned into a failed
    // one before any job starts.
    try {
        trash = requiredHomeFolder() + QLatin1String("/.Trash");
    } catch (const Failure &failure) {
        co_return FileOutcome::failure(failure.message());
    }
    // Checked and moved in one job, so nothing else of ours runs between the two.
    auto move = [project, artifact, trash]() -> FileOutcome {
        const QString reason = recheckArtifact(project, artifact);
        if (!reason.isEmpty()) return FileOutcome::failure(reason);
        return moveIntoTrash(artifact.path, trash);
    };
    co_return co_await runOnWorker(std::move(move));
}

} // namespace zazo
