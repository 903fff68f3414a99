#pragma once

#include "features/docker/data/models/docker_usage_model.h"
#include "features/docker/domain/entities/docker_inventory_entity.h"
#include "features/docker/domain/entities/docker_prune_result.h"
#include "features/docker/domain/entities/docker_quit_result.h"
#include "features/docker/domain/entities/docker_reset_result.h"

#include <qcoro/qcorotask.h>

namespace zazo {

// Where the Docker figures come from: the file system and the system's tools. No operation
// fails: every command or file failure becomes a neutral value or an outcome.
class DockerDatasource {
public:
    virtual ~DockerDatasource() = default;

    virtual QCoro::Task<DockerUsageModel> getDockerUsage() = 0;
    virtual QCoro::Task<DockerInventoryEntity> getInventory() = 0;
    // Bytes the prune reported as freed (0 when it said nothing readable), or why it failed.
    virtual QCoro::Task<DockerPruneResult> pruneDocker() = 0;
    virtual QCoro::Task<DockerResetResult> resetDiskImage() = 0;
    virtual QCoro::Task<DockerQuitResult> quitDockerApp() = 0;
    virtual QCoro::Task<> openDockerApp() = 0;
};

} // namespace zazo
