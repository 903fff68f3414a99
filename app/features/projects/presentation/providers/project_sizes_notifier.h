#pragma once

#include "core/async/cancellation_token.h"
#include "core/state/providers.h"
#include "features/projects/domain/entities/project_entity.h"

#include <QDateTime>
#include <QMap>

#include <optional>

namespace zazo {

// A project's figures as far as its walks have ended: nothing yet while a walk runs.
struct ProjectMeasurement {
    ProjectEntity project;
    std::optional<QDateTime> lastActive;        // invalid when the project holds no file of its own
    QList<std::optional<qint64>> artifactBytes; // in the order of project.artifacts

    bool isComplete() const {
        if (!lastActive) return false;
        for (const std::optional<qint64> &bytes : artifactBytes)
            if (!bytes) return false;
        return true;
    }
    // What cleaning every artifact that may be cleaned would free, of those measured so far.
    qint64 cleanableBytes() const {
        qint64 sum = 0;
        for (qsizetype i = 0; i < artifactBytes.size(); ++i)
            if (artifactBytes[i] && project.artifacts[i].isCleanable()) sum += *artifactBytes[i];
        return sum;
    }
    bool operator==(const ProjectMeasurement &) const = default;
};

// By project path.
using ProjectSizes = QMap<QString, ProjectMeasurement>;

// The figures of the projects projectsProvider lists: one cancellable walk per artifact and
// one of each project's sources, all on the walk pool side by side, each figure published as
// soon as its walk ends. A project whose artifacts changed is measured again; one that went
// away has its walks cancelled; the others keep their figures.
class ProjectSizesNotifier : public Notifier<ProjectSizes> {
    Q_OBJECT
public:
    ~ProjectSizesNotifier() override;

    ProjectSizes build() override;
    // Measures these projects again now (after a clean), by path.
    void remeasure(const QStringList &paths);

    // Which figure a walk delivers: an artifact's index, or the project's date.
    static constexpr qsizetype kLastActive = -1;

private:
    struct Walks {
        CancellationSource source;
        quint64 ticket = 0;
    };

    void start(const ProjectEntity &project);
    void finishSize(const QString &path, quint64 ticket, qsizetype artifact, qint64 bytes);
    void finishDate(const QString &path, quint64 ticket, const QDateTime &lastActive);
    void publish(ProjectSizes sizes);
    bool isCurrent(const QString &path, quint64 ticket) const;

    ProjectSizes known_;
    QMap<QString, Walks> walks_;
    quint64 nextTicket_ = 0;
    bool building_ = false; // build()'s return value is the state; nothing is published meanwhile
};

extern const NotifierProvider<ProjectSizesNotifier> projectSizesProvider;

} // namespace zazo
