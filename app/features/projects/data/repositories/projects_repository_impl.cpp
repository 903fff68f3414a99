/*
 * Passes each call on to the data source and hands its answer or its exception back unchanged. The
 * calls that return a task are coroutines and may outlive the repository object, so each takes its
 * own reference to the source first. The two that change the folder list are done when they
 * return.
 */
#include "features/projects/data/repositories/projects_repository_impl.h"

namespace zazo {

// Each call keeps the data source alive until its answer is in.

QCoro::Task<SearchedFoldersEntity> ProjectsRepositoryImpl::searchedFolders() {
    // The member goes away with this object, but a local lives in the coroutine frame until the
    // task ends.
    const auto source = datasource_;
    co_return co_await source->searchedFolders();
}

// Nothing suspends here, so no extra reference is needed, and a failure reaches the caller
// directly.
void ProjectsRepositoryImpl::addSearchedFolder(QString path) { datasource_->addSearchedFolder(std::move(path)); }

void ProjectsRepositoryImpl::removeSearchedFolder(QString path) { datasource_->removeSearchedFolder(std::move(path)); }

QCoro::Task<ProjectListEntity> ProjectsRepositoryImpl::findProjects(SearchedFoldersEntity folders,
                                                                    CancellationToken cancel) {
    const auto source = datasource_;
    co_return co_await source->findProjects(std::move(folders), std::move(cancel));
}

QCoro::Task<qint64> ProjectsRepositoryImpl::measureArtifact(ProjectEntity project, ProjectArtifactEntity artifact,
                                                            CancellationToken cancel) {
    const auto source = datasource_;
    co_return co_await source->measureArtifact(std::move(project), std::move(artifact), std::move(cancel));
}

QCoro::Task<QDateTime> ProjectsRepositoryImpl::lastActive(ProjectEntity project, CancellationToken cancel) {
    const auto source = datasource_;
    co_return co_await source->lastActive(std::move(project), std::move(cancel));
}

QCoro::Task<FileOutcome> ProjectsRepositoryImpl::moveArtifactToTrash(ProjectEntity project,
                                                                              ProjectArtifactEntity artifact) {
    const auto source = datasource_;
    co_return co_await source->moveArtifactToTrash(std::move(project), std::move(artifact));
}

} // namespace zazo
