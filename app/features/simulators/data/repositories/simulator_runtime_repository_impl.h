/*
 * Implements the domain's runtime repository on top of a data source handed to the constructor, so
 * callers depend only on the abstract interface.
 */
#pragma once

#include "features/simulators/data/datasources/simulator_runtime_datasource.h"
#include "features/simulators/domain/repositories/simulator_runtime_repository.h"

#include <memory>

namespace zazo {

class SimulatorRuntimeRepositoryImpl final : public SimulatorRuntimeRepository {
public:
    explicit SimulatorRuntimeRepositoryImpl(std::shared_ptr<SimulatorRuntimeDatasource> datasource);

    QCoro::Task<SimulatorRuntimeList> getSimulatorRuntimes() override;
    QCoro::Task<SimulatorRuntimeDeletion> deleteSimulatorRuntime(QString identifier) override;

private:
    // Shared ownership: the data source lives at least as long as this repository.
    std::shared_ptr<SimulatorRuntimeDatasource> datasource_;
};

} // namespace zazo
