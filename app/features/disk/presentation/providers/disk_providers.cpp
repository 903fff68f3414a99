/*
 * Defines the disk feature's providers, from the data source up to two futures that publish the
 * device list and the main volume's figures. The concrete classes are chosen here, and the layers
 * above receive interface pointers. Both use cases share one repository, but each future makes its
 * own query.
 */
#include "features/disk/presentation/providers/disk_providers.h"

#include "features/disk/data/datasources/disk_datasource_impl.h"
#include "features/disk/data/repositories/disk_repository_impl.h"

namespace zazo {

// Uses the constructor's defaults: a 30-second limit for df and no root prefix.
const Provider<std::shared_ptr<DiskDatasource>> diskDatasourceProvider(
    [](Ref) -> std::shared_ptr<DiskDatasource> { return std::make_shared<DiskDatasourceImpl>(); },
    "diskDatasourceProvider");

const Provider<std::shared_ptr<DiskRepository>> diskRepositoryProvider(
    [](Ref ref) -> std::shared_ptr<DiskRepository> {
        return std::make_shared<DiskRepositoryImpl>(ref.watch(diskDatasourceProvider));
    },
    "diskRepositoryProvider");

const Provider<std::shared_ptr<GetDiskDevicesUseCase>> getDiskDevicesUseCaseProvider(
    [](Ref ref) { return std::make_shared<GetDiskDevicesUseCase>(ref.watch(diskRepositoryProvider)); },
    "getDiskDevicesUseCaseProvider");

const Provider<std::shared_ptr<GetMainDiskSpaceUseCase>> getMainDiskSpaceUseCaseProvider(
    [](Ref ref) { return std::make_shared<GetMainDiskSpaceUseCase>(ref.watch(diskRepositoryProvider)); },
    "getMainDiskSpaceUseCaseProvider");

const FutureProvider<QList<DiskDeviceEntity>> diskDevicesProvider(
    [](Ref ref) -> QCoro::Task<QList<DiskDeviceEntity>> {
        // Held in a local so that the use case lives until the awaited call ends.
        const auto useCase = ref.watch(getDiskDevicesUseCaseProvider);
        co_return co_await useCase->call();
    },
    "diskDevicesProvider");

const FutureProvider<DiskSpaceEntity> mainDiskSpaceProvider(
    [](Ref ref) -> QCoro::Task<DiskSpaceEntity> {
        const auto useCase = ref.watch(getMainDiskSpaceUseCaseProvider);
        co_return co_await useCase->call();
    },
    "mainDiskSpaceProvider");

// The two figures come from separate df runs, so invalidating one alone would leave the other
// showing the old numbers.
void invalidateDiskFigures(const Ref &ref) {
    ref.invalidate(mainDiskSpaceProvider);
    ref.invalidate(diskDevicesProvider);
}

} // namespace zazo
