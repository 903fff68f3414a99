/*
 * Declares what the use cases may ask about projects, without saying where the answers come from.
 * The calls build on each other: searchedFolders() gives the folders that findProjects() takes,
 * and the projects it returns are what the measuring, dating and moving calls expect.
 */
#pragma once

#include "core/async/cancellation_token.h"
#include "features/projects/domain/entities/project_entity.h"

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

namespace zazo {

// The projects as the domain sees them; the implementation passes the data source's answers
// on unchanged.
class ProjectsRepository {
public:
    virtual ~ProjectsRepository() = default;

    virtual QCoro::Task<SearchedFoldersEntity> searchedFolders() = 0;
    // Neither change returns the new list; call searchedFolders() again to see it.
    virtual void addSearchedFolder(QString path) = 0;
    virtual void removeSearchedFolder(QString path) = 0;
    virtual QCoro::Task<ProjectListEntity> findProjects(SearchedFoldersEntity folders, CancellationToken cancel) = 0;
    virtual QCoro::Task<qint64> measureArtifact(ProjectEntity project, ProjectArtifactEntity artifact,
                                                CancellationToken cancel) = 0;
    virtual QCoro::Task<QDateTime> lastActive(ProjectEntity project, CancellationToken cancel) = 0;
    // The outcome has to be looked at, since a refused move is reported there.
    virtual QCoro::Task<FileOutcome> moveArtifactToTrash(ProjectEntity project,
                                                                  ProjectArtifactEntity artifact) = 0;
};

} // namespace zazo
