#pragma once

#include "core/state/providers.h"
#include "features/dev_caches/data/datasources/dev_caches_datasource.h"
#include "features/dev_caches/domain/repositories/dev_caches_repository.h"
#include "features/dev_caches/domain/usecases/clean_dev_cache_use_case.h"
#include "features/dev_caches/domain/usecases/get_dev_caches_use_case.h"
#include "features/dev_caches/domain/usecases/measure_dev_cache_use_case.h"
#include "features/scanner/presentation/providers/selection_key.h"

#include <memory>

namespace zazo {

extern const Provider<std::shared_ptr<DevCachesDatasource>> devCachesDatasourceProvider;
extern const Provider<std::shared_ptr<DevCachesRepository>> devCachesRepositoryProvider;
extern const Provider<std::shared_ptr<GetDevCachesUseCase>> getDevCachesUseCaseProvider;
extern const Provider<std::shared_ptr<MeasureDevCacheUseCase>> measureDevCacheUseCaseProvider;
extern const Provider<std::shared_ptr<CleanDevCacheUseCase>> cleanDevCacheUseCaseProvider;

// The caches present under HOME, with their entries. Invalidate it to look again.
extern const FutureProvider<DevCacheListEntity> devCachesProvider;

// The developer caches page's key in the scanner's selection table: its section. Its rows are
// listed by the cache's id, an entry by its absolute path.
inline const SelectionKey kDevCachesSelectionKey = SelectionKey::section(SectionId::devCaches);

} // namespace zazo
