/*
 * Keeps a measurement for each listed project and fills it in as the walks finish. build() follows
 * the project list, keeps the figures of unchanged projects and calls start() for the others;
 * start() launches one task per artifact and one for the date. Each task ends in finishSize() or
 * finishDate(), which update known_ and publish it. walks_ holds the cancellation source and
 * ticket of each project still being measured, and the ticket tells a current answer from a late
 * one.
 */
#include "features/projects/presentation/providers/project_sizes_notifier.h"

#include "core/async/started_task.h"
#include "core/failure.h"
#include "features/projects/presentation/providers/projects_providers.h"

#include <QPointer>

namespace zazo {
namespace {

// A walk that fails (only a missing HOME could) publishes what a folder without files gives,
// so the row does not wait for ever; the list itself shows that failure.

QCoro::Task<> measureArtifact(QPointer<ProjectSizesNotifier> self, std::shared_ptr<MeasureProjectUseCase> useCase,
                              ProjectEntity project, qsizetype index, CancellationToken cancel,
                              std::function<void(qint64)> done) {
    qint64 bytes = 0;
    try {
        bytes = co_await useCase->artifactSize(project, project.artifacts[index], cancel);
    } catch (const Cancelled &) {
        // A cancelled walk publishes nothing: its row is gone or belongs to a newer walk.
        co_return;
    } catch (const Failure &) {
    }
    // The notifier may have been destroyed during the walk, and `done` uses its pointer unchecked.
    if (self) done(bytes);
}

QCoro::Task<> dateSources(QPointer<ProjectSizesNotifier> self, std::shared_ptr<MeasureProjectUseCase> useCase,
                          ProjectEntity project, CancellationToken cancel, std::function<void(QDateTime)> done) {
    QDateTime lastActive;
    try {
        lastActive = co_await useCase->lastActive(project, cancel);
    } catch (const Cancelled &) {
        co_return;
    } catch (const Failure &) {
    }
    if (self) done(lastActive);
}

ProjectMeasurement unmeasured(const ProjectEntity &project) {
    ProjectMeasurement measurement{project, std::nullopt, {}};
    // One slot per artifact from the start, because finishSize() writes by index.
    measurement.artifactBytes.resize(project.artifacts.size());
    return measurement;
}

} // namespace

ProjectSizesNotifier::~ProjectSizesNotifier() {
    for (Walks &walks : walks_) walks.source.cancel();
}

ProjectSizes ProjectSizesNotifier::build() {
    const AsyncValue<ProjectListEntity> list = ref().watch(projectsProvider);
    // While there is no list, the figures known so far stay on show.
    if (!list.hasValue()) return known_;
    ProjectSizes next;
    QList<ProjectEntity> toMeasure;
    for (const ProjectEntity &project : list.value().projects) {
        const auto it = known_.constFind(project.path);
        // Compares the whole project, artifacts and identities included. An equal one keeps its
        // figures and any walks still running; any difference means measuring it afresh.
        if (it != known_.cend() && it->project == project) {
            next.insert(project.path, *it);
            continue;
        }
        next.insert(project.path, unmeasured(project));
        toMeasure.append(project);
    }
    for (auto it = walks_.begin(); it != walks_.end();) {
        if (next.contains(it.key())) {
            ++it;
            continue;
        }
        // Only projects no longer listed are stopped here; start() cancels the old walks of
        // changed ones.
        it->source.cancel();
        it = walks_.erase(it);
    }
    // A walk can end before start() returns (a tiny folder, a worker quicker than this
    // thread): its figure lands in known_, which build() returns, instead of a state that the
    // value returned here would overwrite.
    known_ = next;
    building_ = true;
    for (const ProjectEntity &project : toMeasure) start(project);
    building_ = false;
    return known_;
}

void ProjectSizesNotifier::remeasure(const QStringList &paths) {
    // Paths not listed are ignored, and the figures of all other projects stay.
    ProjectSizes next = known_;
    QList<ProjectEntity> toMeasure;
    for (const QString &path : paths) {
        const auto it = next.find(path);
        if (it == next.end()) continue;
        *it = unmeasured(it->project);
        toMeasure.append(it->project);
    }
    // Cleared first, so that a walk ending at once publishes on top of it.
    publish(std::move(next));
    for (const ProjectEntity &project : toMeasure) start(project);
}

void ProjectSizesNotifier::start(const ProjectEntity &project) {
    Walks &walks = walks_[project.path];
    walks.source.cancel(); // the walks of an older listing of it
    walks = Walks{CancellationSource(), ++nextTicket_};
    // Ticket, token and path are copied before any task starts: a walk that ends at once can
    // remove the entry from walks_, and `walks` would then refer to nothing.
    const quint64 ticket = walks.ticket;
    const CancellationToken cancel = walks.source.token();
    const QPointer<ProjectSizesNotifier> self(this);
    const auto useCase = ref().read(measureProjectUseCaseProvider);
    const QString path = project.path;
    for (qsizetype i = 0; i < project.artifacts.size(); ++i) {
        auto done = [self, path, ticket, i](qint64 bytes) { self->finishSize(path, ticket, i, bytes); };
        startTask(measureArtifact(self, useCase, project, i, cancel, std::move(done)),
                  QStringLiteral("Measuring ") + project.artifacts[i].path);
    }
    auto dated = [self, path, ticket](QDateTime lastActive) { self->finishDate(path, ticket, lastActive); };
    startTask(dateSources(self, useCase, project, cancel, std::move(dated)), QStringLiteral("Dating ") + path);
}

bool ProjectSizesNotifier::isCurrent(const QString &path, quint64 ticket) const {
    const auto walks = walks_.constFind(path);
    // Suppose a project is walked under ticket 4 and then started again as 5: a late answer
    // carrying 4 no longer matches and is dropped.
    return walks != walks_.cend() && walks->ticket == ticket && known_.contains(path);
}

void ProjectSizesNotifier::finishSize(const QString &path, quint64 ticket, qsizetype artifact, qint64 bytes) {
    if (!isCurrent(path, ticket)) return; // overtaken by a newer walk, or gone
    ProjectSizes next = known_;
    next[path].artifactBytes[artifact] = bytes;
    // With the last figure in, nothing is left to cancel, so the entry goes.
    if (next[path].isComplete()) walks_.remove(path);
    publish(std::move(next));
}

void ProjectSizesNotifier::finishDate(const QString &path, quint64 ticket, const QDateTime &lastActive) {
    if (!isCurrent(path, ticket)) return;
    ProjectSizes next = known_;
    next[path].lastActive = lastActive;
    if (next[path].isComplete()) walks_.remove(path);
    publish(std::move(next));
}

void ProjectSizesNotifier::publish(ProjectSizes sizes) {
    known_ = std::move(sizes);
    // During build() the new figures only go into known_, which build() returns.
    if (!building_) setState(known_);
}

const NotifierProvider<ProjectSizesNotifier> projectSizesProvider("projectSizesProvider");

} // namespace zazo
