/*
 * Forwards both disk queries to a shared data source and returns the results as domain entities,
 * so callers need not know the model types.
 */
#pragma once

#include "features/disk/data/datasources/disk_datasource.h"
#include "features/disk/domain/repositories/disk_repository.h"

#include <memory>

namespace zazo {

class DiskRepositoryImpl final : public DiskRepository {
public:
    explicit DiskRepositoryImpl(std::shared_ptr<DiskDatasource> datasource);

    QCoro::Task<QList<DiskDeviceEntity>> getMountedDevices() override;
    QCoro::Task<DiskSpaceEntity> getMainDiskSpace() override;

private:
    std::shared_ptr<DiskDatasource> datasource_;
};

} // namespace zazo
