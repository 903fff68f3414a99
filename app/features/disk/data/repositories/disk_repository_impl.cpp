#include "features/disk/data/repositories/disk_repository_impl.h"

#include <utility>

namespace zazo {

DiskRepositoryImpl::DiskRepositoryImpl(std::shared_ptr<DiskDatasource> datasource)
    : datasource_(std::move(datasource)) {}

QCoro::Task<QList<DiskDeviceEntity>> DiskRepositoryImpl::getMountedDevices() {
    // The coroutine keeps its own reference: the data source outlives the wait whatever
    // happens to this repository meanwhile.
    const std::shared_ptr<DiskDatasource> datasource = datasource_;
    const QList<DiskDeviceModel> models = co_await datasource->getMountedDevices();
    co_return QList<DiskDeviceEntity>(models.cbegin(), models.cend());
}

QCoro::Task<DiskSpaceEntity> DiskRepositoryImpl::getMainDiskSpace() {
    const std::shared_ptr<DiskDatasource> datasource = datasource_;
    co_return co_await datasource->getMainDiskSpace();
}

} // namespace zazo
