#pragma once

#include "core/async/cancellation_token.h"
#include "features/projects/domain/entities/project_entity.h"

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

namespace zazo {

// The file-system side of the projects: the searched folders and the user's changes to
// them, discovery, the walks that measure artifacts and date a project's sources, and the
// move of an artifact into the Trash with its last check.
class ProjectsDatasource {
public:
    virtual ~ProjectsDatasource() = default;

    // The searched folders as the user's list names them. Fails with "HOME environment
    // variable not found" when HOME is not set, as everything here that needs HOME.
    virtual QCoro::Task<SearchedFoldersEntity> searchedFolders() = 0;
    // Kept in the settings at once.
    virtual void addSearchedFolder(QString path) = 0;
    virtual void removeSearchedFolder(QString path) = 0;

    // The projects with artifact folders in the existing searched folders, ordered by path,
    // each project once however many names reach it. Runs on the walk pool; raises Cancelled
    // once `cancel` is.
    virtual QCoro::Task<ProjectListEntity> findProjects(SearchedFoldersEntity folders, CancellationToken cancel) = 0;
    // One walk of the artifact folder: its apparent size. Raises Cancelled once `cancel` is.
    virtual QCoro::Task<qint64> measureArtifact(ProjectEntity project, ProjectArtifactEntity artifact,
                                                CancellationToken cancel) = 0;
    // One walk of the project that leaves its artifact folders (kept ones too) and every .git
    // out: the newest modification time of its files, invalid when it has none. Raises
    // Cancelled once `cancel` is.
    virtual QCoro::Task<QDateTime> lastActive(ProjectEntity project, CancellationToken cancel) = 0;
    // Checks the artifact again and moves it into HOME/.Trash, as the scanner moves entries.
    // Never fails: the outcome carries the reason.
    virtual QCoro::Task<FileOutcome> moveArtifactToTrash(ProjectEntity project,
                                                                  ProjectArtifactEntity artifact) = 0;
};

} // namespace zazo
