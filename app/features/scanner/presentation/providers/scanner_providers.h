/*
 * Declares the providers through which pages and the controller reach the scanner: the data layer,
 * the use cases built on it, and the lists of found items. A page shows an item list and
 * invalidates it after a removal; the controller reads the two removing use cases.
 */
#pragma once

#include "core/state/providers.h"
#include "features/scanner/data/datasources/scanner_datasource.h"
#include "features/scanner/domain/entities/scanner_item_entity.h"
#include "features/scanner/domain/repositories/scanner_repository.h"
#include "features/scanner/domain/usecases/delete_item_use_case.h"
#include "features/scanner/domain/usecases/get_cache_items_use_case.h"
#include "features/scanner/domain/usecases/get_downloads_items_use_case.h"
#include "features/scanner/domain/usecases/get_log_items_use_case.h"
#include "features/scanner/domain/usecases/get_xcode_items_use_case.h"
#include "features/scanner/domain/usecases/move_to_trash_use_case.h"

#include <memory>

namespace zazo {

// A const object at namespace scope has internal linkage by default; `extern` makes each of these
// one object shared by all including files.
extern const Provider<std::shared_ptr<ScannerDatasource>> scannerDatasourceProvider;
extern const Provider<std::shared_ptr<ScannerRepository>> scannerRepositoryProvider;

extern const Provider<std::shared_ptr<GetCacheItemsUseCase>> getCacheItemsUseCaseProvider;
extern const Provider<std::shared_ptr<GetLogItemsUseCase>> getLogItemsUseCaseProvider;
extern const Provider<std::shared_ptr<GetXcodeItemsUseCase>> getXcodeItemsUseCaseProvider;
extern const Provider<std::shared_ptr<GetDownloadsItemsUseCase>> getDownloadsItemsUseCaseProvider;
// deleteSelected reads this and the next one before its first await, since the controller may be
// gone afterwards.
extern const Provider<std::shared_ptr<MoveToTrashUseCase>> moveToTrashUseCaseProvider;
extern const Provider<std::shared_ptr<DeleteItemUseCase>> deleteItemUseCaseProvider;

// First-level entries of each scanned folder, largest first. Invalidate one to scan again.
extern const FutureProvider<ScannerItemList> cacheItemsProvider;
extern const FutureProvider<ScannerItemList> logItemsProvider;
extern const FutureProvider<ScannerItemList> xcodeItemsProvider;
// itemsProviderFor has no case for this list, so code that shows downloads has to name it
// directly.
extern const FutureProvider<ScannerItemList> downloadsItemsProvider;

// The item holder a category page shows: caches, logs or DerivedData.
const FutureProvider<ScannerItemList> &itemsProviderFor(ScannerType type);

} // namespace zazo
