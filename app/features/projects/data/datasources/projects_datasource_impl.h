#pragma once

#include "features/projects/data/datasources/projects_datasource.h"

#include <memory>

namespace zazo {

class ProjectFoldersSettings;

// Discovery and walks run on the walk pool, each searched folder and each walk on its own;
// the last check before a move and the move itself in one job on the file-operation pool.
class ProjectsDatasourceImpl final : public ProjectsDatasource {
public:
    explicit ProjectsDatasourceImpl(std::shared_ptr<ProjectFoldersSettings> settings) : settings_(std::move(settings)) {}

    QCoro::Task<SearchedFoldersEntity> searchedFolders() override;
    void addSearchedFolder(QString path) override;
    void removeSearchedFolder(QString path) override;
    QCoro::Task<ProjectListEntity> findProjects(SearchedFoldersEntity folders, CancellationToken cancel) override;
    QCoro::Task<qint64> measureArtifact(ProjectEntity project, ProjectArtifactEntity artifact,
                                        CancellationToken cancel) override;
    QCoro::Task<QDateTime> lastActive(ProjectEntity project, CancellationToken cancel) override;
    QCoro::Task<FileOutcome> moveArtifactToTrash(ProjectEntity project, ProjectArtifactEntity artifact) override;

    // The reason of a move the system refused.

private:
    std::shared_ptr<ProjectFoldersSettings> settings_;
};

} // namespace zazo
