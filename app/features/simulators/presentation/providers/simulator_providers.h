#pragma once

#include "core/state/providers.h"
#include "features/simulators/data/datasources/simulator_runtime_datasource.h"
#include "features/simulators/domain/entities/simulator_runtime_entity.h"
#include "features/simulators/domain/repositories/simulator_runtime_repository.h"
#include "features/simulators/domain/usecases/delete_simulator_runtime_use_case.h"
#include "features/simulators/domain/usecases/get_simulator_runtimes_use_case.h"
#include "features/simulators/presentation/providers/simulator_runtime_actions.h"

#include <memory>

namespace zazo {

// Wiring: data source -> repository -> use cases. Each watches the one below it.
extern const Provider<std::shared_ptr<SimulatorRuntimeDatasource>> simulatorRuntimeDatasourceProvider;
extern const Provider<std::shared_ptr<SimulatorRuntimeRepository>> simulatorRuntimeRepositoryProvider;
extern const Provider<std::shared_ptr<GetSimulatorRuntimesUseCase>> getSimulatorRuntimesUseCaseProvider;
extern const Provider<std::shared_ptr<DeleteSimulatorRuntimeUseCase>> deleteSimulatorRuntimeUseCaseProvider;
extern const Provider<std::shared_ptr<SimulatorRuntimeActions>> simulatorRuntimeActionsProvider;

// The installed runtime images, sorted. A failed listing is an empty list, or, with Xcode
// installed, a definite failure shown at once. Invalidated by the page's refresh and polling
// and after a removal.
extern const FutureProvider<SimulatorRuntimeList> simulatorRuntimesProvider;

} // namespace zazo
