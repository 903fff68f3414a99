/*
 * Loads the installed runtimes by passing the call on to the repository; an exception thrown there
 * reaches whoever awaits the task.
 */
#pragma once

#include "features/simulators/domain/repositories/simulator_runtime_repository.h"

#include <memory>

namespace zazo {

class GetSimulatorRuntimesUseCase {
public:
    explicit GetSimulatorRuntimesUseCase(std::shared_ptr<SimulatorRuntimeRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<SimulatorRuntimeList> call() const {
        const auto repository = repository_; // outlives this object while the tool runs
        co_return co_await repository->getSimulatorRuntimes();
    }

private:
    // Shared, so call() can keep its own reference.
    std::shared_ptr<SimulatorRuntimeRepository> repository_;
};

} // namespace zazo
