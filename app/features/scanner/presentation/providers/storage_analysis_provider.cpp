#include "features/scanner/presentation/providers/storage_analysis_provider.h"

#include "features/scanner/domain/usecases/storage_analysis.h"
#include "features/scanner/presentation/providers/scanner_providers.h"

namespace zazo {

const FutureProvider<QList<AppUsageEntity>> storageAnalysisProvider(
    [](Ref ref) -> QCoro::Task<QList<AppUsageEntity>> {
        // Watch all three first so that the three scans run side by side; then take their
        // results in order, so that a failure of the caches is reported before one of the logs.
        ref.watch(cacheItemsProvider);
        ref.watch(logItemsProvider);
        ref.watch(xcodeItemsProvider);
        const ScannerItemList caches = co_await ref.watchFuture(cacheItemsProvider);
        const ScannerItemList logs = co_await ref.watchFuture(logItemsProvider);
        const ScannerItemList derivedData = co_await ref.watchFuture(xcodeItemsProvider);
        co_return analyzeStorage(caches, logs, derivedData);
    },
    "storageAnalysisProvider");

} // namespace zazo
