#include "features/simulators/data/repositories/simulator_runtime_repository_impl.h"

#include <utility>

namespace zazo {

SimulatorRuntimeRepositoryImpl::SimulatorRuntimeRepositoryImpl(std::shared_ptr<SimulatorRuntimeDatasource> datasource)
    : datasource_(std::move(datasource)) {}

QCoro::Task<SimulatorRuntimeList> SimulatorRuntimeRepositoryImpl::getSimulatorRuntimes() {
    // The coroutine keeps its own reference: the data source outlives the wait whatever
    // happens to this repository meanwhile.
    const std::shared_ptr<SimulatorRuntimeDatasource> datasource = datasource_;
    const QList<SimulatorRuntimeModel> models = co_await datasource->getSimulatorRuntimes();
    co_return SimulatorRuntimeList(models.cbegin(), models.cend());
}

QCoro::Task<SimulatorRuntimeDeletion> SimulatorRuntimeRepositoryImpl::deleteSimulatorRuntime(QString identifier) {
    const std::shared_ptr<SimulatorRuntimeDatasource> datasource = datasource_;
    co_return co_await datasource->deleteSimulatorRuntime(identifier);
}

} // namespace zazo
