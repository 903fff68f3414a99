/*
 * Forwards each repository call to the shared data source and hands back what it answers. Nothing
 * is cached, converted or caught here, so an exception from the data source would reach the caller
 * through co_await.
 */
#include "features/docker/data/repositories/docker_repository_impl.h"

#include <utility>

namespace zazo {

// Each coroutine keeps its own reference: the data source outlives the wait whatever
// happens to this repository meanwhile.

DockerRepositoryImpl::DockerRepositoryImpl(std::shared_ptr<DockerDatasource> datasource)
    : datasource_(std::move(datasource)) {}

QCoro::Task<DockerUsageEntity> DockerRepositoryImpl::getDockerUsage() {
    // A QCoro task starts running at the call, so this copy is made while the repository still
    // exists. After the co_await no member may be touched, since this may be gone by then; the
    // other methods follow the same pattern.
    const auto datasource = datasource_;
    co_return co_await datasource->getDockerUsage();
}

QCoro::Task<DockerInventoryEntity> DockerRepositoryImpl::getInventory() {
    const auto datasource = datasource_;
    co_return co_await datasource->getInventory();
}

QCoro::Task<DockerPruneResult> DockerRepositoryImpl::pruneDocker() {
    const auto datasource = datasource_;
    co_return co_await datasource->pruneDocker();
}

QCoro::Task<DockerResetResult> DockerRepositoryImpl::resetDiskImage() {
    const auto datasource = datasource_;
    co_return co_await datasource->resetDiskImage();
}

QCoro::Task<DockerQuitResult> DockerRepositoryImpl::quitDockerApp() {
    const auto datasource = datasource_;
    co_return co_await datasource->quitDockerApp();
}

QCoro::Task<> DockerRepositoryImpl::openDockerApp() {
    const auto datasource = datasource_;
    co_await datasource->openDockerApp();
}

} // namespace zazo
