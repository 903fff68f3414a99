/*
 * Fetches the DerivedData entries through the repository, handing on the cancellation token; a
 * missing HOME or a cancelled scan reaches the awaiting caller as the repository raised it.
 */
#pragma once

#include "features/scanner/domain/repositories/scanner_repository.h"

#include <memory>

namespace zazo {

class GetXcodeItemsUseCase {
public:
    explicit GetXcodeItemsUseCase(std::shared_ptr<ScannerRepository> repository) : repository_(std::move(repository)) {}

    QCoro::Task<ScannerItemList> call(CancellationToken cancel = {}) const {
        const auto repository = repository_; // outlives this object while the scan runs
        co_return co_await repository->getXcodeItems(std::move(cancel));
    }

private:
    std::shared_ptr<ScannerRepository> repository_;
};

} // namespace zazo
