/*
 * Wires the scanner feature together in layers: one datasource feeds the repository, the
 * repository feeds six use cases, and four of those feed the item lists that pages show. Scans and
 * removals therefore go through the same repository provider. The item lists are coroutines that
 * pass their cancellation down into the scan, while the move and delete use cases are handed out
 * as objects for the controller to call. itemsProviderFor picks the list for a category page.
 */
#include "features/scanner/presentation/providers/scanner_providers.h"

#include "features/scanner/data/datasources/scanner_datasource_impl.h"
#include "features/scanner/data/repositories/scanner_repository_impl.h"

namespace zazo {

// The explicit return type converts the implementation to its interface, so users of this provider
// depend only on ScannerDatasource.
const Provider<std::shared_ptr<ScannerDatasource>> scannerDatasourceProvider(
    [](Ref) -> std::shared_ptr<ScannerDatasource> { return std::make_shared<ScannerDatasourceImpl>(); },
    "scannerDatasourceProvider");

const Provider<std::shared_ptr<ScannerRepository>> scannerRepositoryProvider(
    [](Ref ref) -> std::shared_ptr<ScannerRepository> {
        // The only place that names the concrete repository; the use cases below see just the
        // interface.
        return std::make_shared<ScannerRepositoryImpl>(ref.watch(scannerDatasourceProvider));
    },
    "scannerRepositoryProvider");

const Provider<std::shared_ptr<GetCacheItemsUseCase>> getCacheItemsUseCaseProvider(
    [](Ref ref) { return std::make_shared<GetCacheItemsUseCase>(ref.watch(scannerRepositoryProvider)); },
    "getCacheItemsUseCaseProvider");

const Provider<std::shared_ptr<GetLogItemsUseCase>> getLogItemsUseCaseProvider(
    [](Ref ref) { return std::make_shared<GetLogItemsUseCase>(ref.watch(scannerRepositoryProvider)); },
    "getLogItemsUseCaseProvider");

const Provider<std::shared_ptr<GetXcodeItemsUseCase>> getXcodeItemsUseCaseProvider(
    [](Ref ref) { return std::make_shared<GetXcodeItemsUseCase>(ref.watch(scannerRepositoryProvider)); },
    "getXcodeItemsUseCaseProvider");

const Provider<std::shared_ptr<GetDownloadsItemsUseCase>> getDownloadsItemsUseCaseProvider(
    [](Ref ref) { return std::make_shared<GetDownloadsItemsUseCase>(ref.watch(scannerRepositoryProvider)); },
    "getDownloadsItemsUseCaseProvider");

// Used by ScannerController::deleteSelected, which calls this one or deleteItemUseCaseProvider for
// each path, depending on `permanent`.
const Provider<std::shared_ptr<MoveToTrashUseCase>> moveToTrashUseCaseProvider(
    [](Ref ref) { return std::make_shared<MoveToTrashUseCase>(ref.watch(scannerRepositoryProvider)); },
    "moveToTrashUseCaseProvider");

const Provider<std::shared_ptr<DeleteItemUseCase>> deleteItemUseCaseProvider(
    [](Ref ref) { return std::make_shared<DeleteItemUseCase>(ref.watch(scannerRepositoryProvider)); },
    "deleteItemUseCaseProvider");

// Each watches its use case before awaiting anything, and hands the scan its computation's
// cancellation: a scan overtaken by a newer one, or whose holder is gone, stops walking.

const FutureProvider<ScannerItemList> cacheItemsProvider(
    [](Ref ref) -> QCoro::Task<ScannerItemList> {
        // The local shared_ptr lives in the coroutine frame and keeps the use case alive until the
        // awaited scan has finished.
        const auto useCase = ref.watch(getCacheItemsUseCaseProvider);
        co_return co_await useCase->call(ref.cancellation());
    },
    "cacheItemsProvider");

const FutureProvider<ScannerItemList> logItemsProvider(
    [](Ref ref) -> QCoro::Task<ScannerItemList> {
        const auto useCase = ref.watch(getLogItemsUseCaseProvider);
        co_return co_await useCase->call(ref.cancellation());
    },
    "logItemsProvider");

const FutureProvider<ScannerItemList> xcodeItemsProvider(
    [](Ref ref) -> QCoro::Task<ScannerItemList> {
        const auto useCase = ref.watch(getXcodeItemsUseCaseProvider);
        co_return co_await useCase->call(ref.cancellation());
    },
    "xcodeItemsProvider");

const FutureProvider<ScannerItemList> downloadsItemsProvider(
    [](Ref ref) -> QCoro::Task<ScannerItemList> {
        const auto useCase = ref.watch(getDownloadsItemsUseCaseProvider);
        co_return co_await useCase->call(ref.cancellation());
    },
    "downloadsItemsProvider");

// Returns a reference to one of the namespace-scope providers, so the result stays valid for the
// whole run and refers to the same holder on each call.
const FutureProvider<ScannerItemList> &itemsProviderFor(ScannerType type) {
    switch (type) {
    case ScannerType::cache:
        return cacheItemsProvider;
    case ScannerType::logs:
        return logItemsProvider;
    case ScannerType::xcode:
        return xcodeItemsProvider;
    }
    // Reached only by a value that matches no case. Leaving out a default label lets compilers
    // warn when a new ScannerType has no case above.
    return cacheItemsProvider;
}

} // namespace zazo
