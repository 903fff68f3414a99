/*
 * Wraps the query for the main volume's figures in an object that shares ownership of the
 * repository it asks.
 */
#pragma once

#include "features/disk/domain/entities/disk_space_entity.h"
#include "features/disk/domain/repositories/disk_repository.h"

#include <memory>

namespace zazo {

class GetMainDiskSpaceUseCase {
public:
    explicit GetMainDiskSpaceUseCase(std::shared_ptr<DiskRepository> repository);

    QCoro::Task<DiskSpaceEntity> call() const;

private:
    std::shared_ptr<DiskRepository> repository_;
};

} // namespace zazo
