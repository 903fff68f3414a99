/*
 * Implements the domain's repository on top of a ProjectsDatasource, so that the use cases depend
 * on the interface alone. It holds no state besides the source and caches nothing: each call asks
 * again.
 */
#pragma once

#include "features/projects/data/datasources/projects_datasource.h"
#include "features/projects/domain/repositories/projects_repository.h"

#include <memory>

namespace zazo {

class ProjectsRepositoryImpl final : public ProjectsRepository {
public:
    // The source must not be null, as the methods use it unchecked.
    explicit ProjectsRepositoryImpl(std::shared_ptr<ProjectsDatasource> datasource)
        : datasource_(std::move(datasource)) {}

    QCoro::Task<SearchedFoldersEntity> searchedFolders() override;
    void addSearchedFolder(QString path) override;
    void removeSearchedFolder(QString path) override;
    QCoro::Task<ProjectListEntity> findProjects(SearchedFoldersEntity folders, CancellationToken cancel) override;
    QCoro::Task<qint64> measureArtifact(ProjectEntity project, ProjectArtifactEntity artifact,
                                        CancellationToken cancel) override;
    QCoro::Task<QDateTime> lastActive(ProjectEntity project, CancellationToken cancel) override;
    QCoro::Task<FileOutcome> moveArtifactToTrash(ProjectEntity project, ProjectArtifactEntity artifact) override;

private:
    // Shared, so that a running call can hold a reference of its own.
    std::shared_ptr<ProjectsDatasource> datasource_;
};

} // namespace zazo
