/*
 * Wires the feature together as a chain of providers: data source, repository, the two use cases,
 * and the list that the page watches. Each of these links gets the one beneath it through
 * ref.watch, so no class here builds its own dependencies.
 */
#include "features/simulators/presentation/providers/simulator_providers.h"

#include "features/simulators/data/datasources/simulator_runtime_datasource_impl.h"
#include "features/simulators/data/repositories/simulator_runtime_repository_impl.h"

namespace zazo {

// Typed as the interface, so the concrete data source is named only in this factory.
const Provider<std::shared_ptr<SimulatorRuntimeDatasource>> simulatorRuntimeDatasourceProvider(
    [](Ref) -> std::shared_ptr<SimulatorRuntimeDatasource> { return std::make_shared<SimulatorRuntimeDatasourceImpl>(); },
    "simulatorRuntimeDatasourceProvider");

const Provider<std::shared_ptr<SimulatorRuntimeRepository>> simulatorRuntimeRepositoryProvider(
    [](Ref ref) -> std::shared_ptr<SimulatorRuntimeRepository> {
        return std::make_shared<SimulatorRuntimeRepositoryImpl>(ref.watch(simulatorRuntimeDatasourceProvider));
    },
    "simulatorRuntimeRepositoryProvider");

const Provider<std::shared_ptr<GetSimulatorRuntimesUseCase>> getSimulatorRuntimesUseCaseProvider(
    [](Ref ref) { return std::make_shared<GetSimulatorRuntimesUseCase>(ref.watch(simulatorRuntimeRepositoryProvider)); },
    "getSimulatorRuntimesUseCaseProvider");

const Provider<std::shared_ptr<DeleteSimulatorRuntimeUseCase>> deleteSimulatorRuntimeUseCaseProvider(
    [](Ref ref) {
        return std::make_shared<DeleteSimulatorRuntimeUseCase>(ref.watch(simulatorRuntimeRepositoryProvider));
    },
    "deleteSimulatorRuntimeUseCaseProvider");

// The actions object is given the Ref itself instead of ready-made dependencies.
const Provider<std::shared_ptr<SimulatorRuntimeActions>> simulatorRuntimeActionsProvider(
    [](Ref ref) { return std::make_shared<SimulatorRuntimeActions>(std::move(ref)); },
    "simulatorRuntimeActionsProvider");

// An exception from the listing ends up as the error state that the page words with failureText.
const FutureProvider<SimulatorRuntimeList> simulatorRuntimesProvider(
    [](Ref ref) -> QCoro::Task<SimulatorRuntimeList> {
        // Held in a local of the coroutine, so the use case stays alive until the awaited listing
        // is done.
        const auto useCase = ref.watch(getSimulatorRuntimesUseCaseProvider);
        co_return co_await useCase->call();
    },
    "simulatorRuntimesProvider");

} // namespace zazo
