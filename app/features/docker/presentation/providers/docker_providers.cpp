/*
 * Wires one data source into one repository and that repository into the four use cases, then puts
 * two asynchronous readings on top. The readings depend on each other in one direction: a finished
 * usage measurement may invalidate the inventory, while reading the inventory never starts a
 * measurement. Invalidating the usage is therefore enough to refresh both, provided the engine
 * answers.
 */
#include "features/docker/presentation/providers/docker_providers.h"

#include "features/disk/presentation/providers/disk_providers.h"
#include "features/docker/data/datasources/docker_datasource_impl.h"
#include "features/docker/data/repositories/docker_repository_impl.h"

namespace zazo {

const Provider<std::shared_ptr<DockerDatasource>> dockerDatasourceProvider(
    [](Ref) -> std::shared_ptr<DockerDatasource> { return std::make_shared<DockerDatasourceImpl>(); },
    "dockerDatasourceProvider");

const Provider<std::shared_ptr<DockerRepository>> dockerRepositoryProvider(
    [](Ref ref) -> std::shared_ptr<DockerRepository> {
        return std::make_shared<DockerRepositoryImpl>(ref.watch(dockerDatasourceProvider));
    },
    "dockerRepositoryProvider");

const Provider<std::shared_ptr<GetDockerUsageUseCase>> getDockerUsageUseCaseProvider(
    [](Ref ref) { return std::make_shared<GetDockerUsageUseCase>(ref.watch(dockerRepositoryProvider)); },
    "getDockerUsageUseCaseProvider");

const Provider<std::shared_ptr<GetDockerInventoryUseCase>> getDockerInventoryUseCaseProvider(
    [](Ref ref) { return std::make_shared<GetDockerInventoryUseCase>(ref.watch(dockerRepositoryProvider)); },
    "getDockerInventoryUseCaseProvider");

const Provider<std::shared_ptr<PruneDockerUseCase>> pruneDockerUseCaseProvider(
    [](Ref ref) { return std::make_shared<PruneDockerUseCase>(ref.watch(dockerRepositoryProvider)); },
    "pruneDockerUseCaseProvider");

const Provider<std::shared_ptr<ResetDockerDiskImageUseCase>> resetDockerDiskImageUseCaseProvider(
    [](Ref ref) { return std::make_shared<ResetDockerDiskImageUseCase>(ref.watch(dockerRepositoryProvider)); },
    "resetDockerDiskImageUseCaseProvider");

// The Ref comes in by value, so the coroutine frame keeps its own copy to use after the wait.
const FutureProvider<DockerUsageEntity> dockerUsageProvider(
    [](Ref ref) -> QCoro::Task<DockerUsageEntity> {
        const auto useCase = ref.watch(getDockerUsageUseCaseProvider);
        // If the call throws, the exception leaves here and the inventory is not invalidated: a
        // failed measurement does not touch the list.
        DockerUsageEntity usage = co_await useCase->call();
        // The page lives for the whole run, so a list on screen would otherwise keep showing
        // what a prune, a reset or a terminal removed. Only while the engine answers: without
        // it the list is not shown, and nothing may ask for it.
        if (usage.engineReachable && !ref.cancellation().isCancelled()) ref.invalidate(dockerInventoryProvider);
        co_return usage;
    },
    "dockerUsageProvider");

const FutureProvider<DockerInventoryEntity> dockerInventoryProvider(
    [](Ref ref) -> QCoro::Task<DockerInventoryEntity> {
        // Held in a local, the use case stays alive until the wait is over, even if its provider
        // is rebuilt meanwhile.
        const auto useCase = ref.watch(getDockerInventoryUseCaseProvider);
        co_return co_await useCase->call();
    },
    "dockerInventoryProvider", AutoDispose::yes);

} // namespace zazo
