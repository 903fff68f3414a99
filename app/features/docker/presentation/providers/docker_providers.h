#pragma once

#include "core/state/providers.h"
#include "features/docker/data/datasources/docker_datasource.h"
#include "features/docker/domain/entities/docker_inventory_entity.h"
#include "features/docker/domain/entities/docker_usage_entity.h"
#include "features/docker/domain/repositories/docker_repository.h"
#include "features/docker/domain/usecases/get_docker_inventory_use_case.h"
#include "features/docker/domain/usecases/get_docker_usage_use_case.h"
#include "features/docker/domain/usecases/prune_docker_use_case.h"
#include "features/docker/domain/usecases/reset_docker_disk_image_use_case.h"
#include "features/docker/presentation/providers/docker_prune_notifier.h"
#include "features/docker/presentation/providers/docker_reset_notifier.h"

#include <memory>

namespace zazo {

// Wiring: data source -> repository -> use cases.
extern const Provider<std::shared_ptr<DockerDatasource>> dockerDatasourceProvider;
extern const Provider<std::shared_ptr<DockerRepository>> dockerRepositoryProvider;
extern const Provider<std::shared_ptr<GetDockerUsageUseCase>> getDockerUsageUseCaseProvider;
extern const Provider<std::shared_ptr<GetDockerInventoryUseCase>> getDockerInventoryUseCaseProvider;
extern const Provider<std::shared_ptr<PruneDockerUseCase>> pruneDockerUseCaseProvider;
extern const Provider<std::shared_ptr<ResetDockerDiskImageUseCase>> resetDockerDiskImageUseCaseProvider;

// The measured footprint, kept for the whole run; invalidate it to measure again.
extern const FutureProvider<DockerUsageEntity> dockerUsageProvider;
// The inventory, released as soon as no screen watches it and read afresh for the next one;
// each finished measurement that finds the engine answering reads it again.
extern const FutureProvider<DockerInventoryEntity> dockerInventoryProvider;

} // namespace zazo
