#pragma once

#include "features/simulators/domain/repositories/simulator_runtime_repository.h"

#include <memory>

namespace zazo {

class DeleteSimulatorRuntimeUseCase {
public:
    explicit DeleteSimulatorRuntimeUseCase(std::shared_ptr<SimulatorRuntimeRepository> repository)
        : repository_(std::move(repository)) {}

    // Whether the tool removed the runtime, and if not, why.
    QCoro::Task<SimulatorRuntimeDeletion> call(QString identifier) const {
        const auto repository = repository_; // outlives this object while the tool runs
        co_return co_await repository->deleteSimulatorRuntime(identifier);
    }

private:
    std::shared_ptr<SimulatorRuntimeRepository> repository_;
};

} // namespace zazo
