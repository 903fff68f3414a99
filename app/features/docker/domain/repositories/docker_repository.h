#pragma once

#include "features/docker/domain/entities/docker_inventory_entity.h"
#include "features/docker/domain/entities/docker_prune_result.h"
#include "features/docker/domain/entities/docker_quit_result.h"
#include "features/docker/domain/entities/docker_reset_result.h"
#include "features/docker/domain/entities/docker_usage_entity.h"

#include <qcoro/qcorotask.h>

namespace zazo {

// Docker as the domain sees it. No operation fails: each has its neutral answer (or, for a
// prune, tells why it failed).
class DockerRepository {
public:
    virtual ~DockerRepository() = default;

    virtual QCoro::Task<DockerUsageEntity> getDockerUsage() = 0;
    virtual QCoro::Task<DockerInventoryEntity> getInventory() = 0;
    virtual QCoro::Task<DockerPruneResult> pruneDocker() = 0;
    virtual QCoro::Task<DockerResetResult> resetDiskImage() = 0;
    virtual QCoro::Task<DockerQuitResult> quitDockerApp() = 0;
    virtual QCoro::Task<> openDockerApp() = 0;
};

} // namespace zazo
