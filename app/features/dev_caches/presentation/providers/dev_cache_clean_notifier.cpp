#include "features/dev_caches/presentation/providers/dev_cache_clean_notifier.h"

#include "features/dev_caches/presentation/providers/dev_cache_sizes_notifier.h"
#include "features/dev_caches/presentation/providers/dev_caches_providers.h"
#include "features/disk/presentation/providers/disk_providers.h"
#include "features/scanner/presentation/providers/scanner_controller.h"

#include <QPointer>
#include <QSet>

namespace zazo {

QCoro::Task<> DevCacheCleanNotifier::clean(QList<DevCacheCleanTarget> targets) {
    if (state().isCleaning || targets.isEmpty()) co_return;

    // Everything the run needs is taken now: after each await this object, or the whole
    // container, may be gone.
    const QPointer<DevCacheCleanNotifier> self = this;
    const Ref ref = this->ref();
    const auto cleanOne = ref.read(cleanDevCacheUseCaseProvider);

    DevCacheCleanState running;
    running.isCleaning = true;
    running.total = int(targets.size());
    QSet<QString> cleanedKeys;
    QStringList touched;
    for (const DevCacheCleanTarget &target : targets) {
        running.current = target.name;
        setState(running);
        DevCacheCleanResult result = DevCacheCleanResult::failed;
        try {
            result = co_await cleanOne->call(target);
        } catch (...) {
            // Counts as a failure: the row stays ticked and listed.
        }
        if (!self) co_return;
        if (result == DevCacheCleanResult::cleaned) cleanedKeys.insert(target.key);
        else if (result == DevCacheCleanResult::skipped) running.skipped.append(target.name);
        else ++running.failed;
        if (!touched.contains(target.cacheId)) touched.append(target.cacheId);
        ++running.processed;
    }

    running.isCleaning = false;
    running.current.clear();
    running.attempted = running.total;
    setState(running);

    ScannerController &selection = ref.notifier(scannerControllerProvider);
    QStringList remaining;
    for (const QString &key : selection.state().value(kDevCachesSelectionKey))
        if (!cleanedKeys.contains(key)) remaining.append(key);
    selection.selectAll(kDevCachesSelectionKey, remaining);
    ref.invalidate(devCachesProvider);
    ref.notifier(devCacheSizesProvider).remeasure(touched);
    invalidateDiskFigures(ref);
}

void DevCacheCleanNotifier::dismissReport() {
    if (state().isCleaning) return;
    setState({});
}

const NotifierProvider<DevCacheCleanNotifier> devCacheCleanProvider("devCacheCleanProvider");

} // namespace zazo
