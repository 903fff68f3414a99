/*
 * Declares the repository that stands between the domain's interface and the data source, sharing
 * ownership of that source with whoever else holds it.
 */
#pragma once

#include "features/docker/data/datasources/docker_datasource.h"
#include "features/docker/domain/repositories/docker_repository.h"

#include <memory>

namespace zazo {

// Passes the data source's answers on unchanged, as entities.
class DockerRepositoryImpl final : public DockerRepository {
public:
    // The pointer must not be null: every operation dereferences it without a check.
    explicit DockerRepositoryImpl(std::shared_ptr<DockerDatasource> datasource);

    QCoro::Task<DockerUsageEntity> getDockerUsage() override;
    QCoro::Task<DockerInventoryEntity> getInventory() override;
    QCoro::Task<DockerPruneResult> pruneDocker() override;
    QCoro::Task<DockerResetResult> resetDiskImage() override;
    QCoro::Task<DockerQuitResult> quitDockerApp() override;
    QCoro::Task<> openDockerApp() override;

private:
    std::shared_ptr<DockerDatasource> datasource_;
};

} // namespace zazo
