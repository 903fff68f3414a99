#pragma once

#include "core/state/providers.h"
#include "features/disk/data/datasources/disk_datasource.h"
#include "features/disk/domain/entities/disk_device_entity.h"
#include "features/disk/domain/entities/disk_space_entity.h"
#include "features/disk/domain/repositories/disk_repository.h"
#include "features/disk/domain/usecases/get_disk_devices_use_case.h"
#include "features/disk/domain/usecases/get_main_disk_space_use_case.h"

#include <QList>

#include <memory>

namespace zazo {

// Wiring: data source -> repository -> use cases. Each watches the one below it.
extern const Provider<std::shared_ptr<DiskDatasource>> diskDatasourceProvider;
extern const Provider<std::shared_ptr<DiskRepository>> diskRepositoryProvider;
extern const Provider<std::shared_ptr<GetDiskDevicesUseCase>> getDiskDevicesUseCaseProvider;
extern const Provider<std::shared_ptr<GetMainDiskSpaceUseCase>> getMainDiskSpaceUseCaseProvider;

// Every mounted file system (`df -h`) and the root volume (`df -h /`). Features that free
// space invalidate both so that the disk cards show the new figures.
extern const FutureProvider<QList<DiskDeviceEntity>> diskDevicesProvider;
extern const FutureProvider<DiskSpaceEntity> mainDiskSpaceProvider;

// Measures both again, the root volume first: what a feature calls after it freed space.
void invalidateDiskFigures(const Ref &ref);

} // namespace zazo
