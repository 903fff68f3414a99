/*
 * Deletes one entry through the repository and returns its outcome unchanged; the call's coroutine
 * holds its own repository reference, so the use case may be destroyed meanwhile.
 */
#pragma once

#include "features/scanner/domain/repositories/scanner_repository.h"

#include <memory>

namespace zazo {

class DeleteItemUseCase {
public:
    explicit DeleteItemUseCase(std::shared_ptr<ScannerRepository> repository) : repository_(std::move(repository)) {}

    QCoro::Task<FileOutcome> call(QString path) const {
        const auto repository = repository_; // outlives this object while the file work runs
        co_return co_await repository->deleteItem(path);
    }

private:
    std::shared_ptr<ScannerRepository> repository_;
};

} // namespace zazo
