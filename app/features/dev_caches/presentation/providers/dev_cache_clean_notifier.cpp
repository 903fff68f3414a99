/*
 * Runs the chosen targets as a batch and then brings the state around it up to date. clean() makes
 * one step of each target, awaits the batch and publishes its report; after that it trims the
 * selection and has the list, the touched sizes, the disk figures and the trash refreshed. The
 * progress provider's isRunning serves as the lock that both methods check.
 */
#include "features/dev_caches/presentation/providers/dev_cache_clean_notifier.h"

#include "core/batch/batch_run.h"
#include "features/dev_caches/presentation/providers/dev_cache_sizes_notifier.h"
#include "features/dev_caches/presentation/providers/dev_caches_providers.h"
#include "features/disk/presentation/providers/disk_providers.h"
#include "features/scanner/presentation/providers/scanner_controller.h"
#include "features/trash/presentation/providers/trash_providers.h"

#include <QPointer>
#include <QSet>

namespace zazo {

QCoro::Task<> DevCacheCleanNotifier::clean(QList<DevCacheCleanTarget> targets) {
    if (targets.isEmpty() || ref().read(devCacheCleanProgressProvider).isRunning) co_return;

    // Everything the run needs is taken now: after each await this object, or the whole
    // container, may be gone.
    const QPointer<DevCacheCleanNotifier> self = this;
    const Ref ref = this->ref();
    const auto cleanOne = ref.read(cleanDevCacheUseCaseProvider);
    const QPointer<BatchProgressNotifier> progress = &ref.notifier(devCacheCleanProgressProvider);

    setState({});
    QList<BatchStep> steps;
    for (const DevCacheCleanTarget &target : targets)
        steps.append({target.name, [cleanOne, target](CancellationToken stop) { return cleanOne->call(target, stop); }});
    const BatchReport report = co_await runBatch(std::move(steps), progress);
    if (!self) co_return;
    setState({report});

    QSet<QString> cleanedKeys;
    QStringList touched;
    // Outcomes are matched to targets by index, so the report must keep the order in which the
    // steps were queued.
    for (qsizetype i = 0; i < report.steps.size(); ++i) {
        if (report.steps[i].outcome.end == StepOutcome::End::done) cleanedKeys.insert(targets[i].key);
        // Failed and stopped steps count too, as they may have removed something. Two entries of
        // one cache add its id once.
        if (!touched.contains(targets[i].cacheId)) touched.append(targets[i].cacheId);
    }
    ScannerController &selection = ref.notifier(scannerControllerProvider);
    // Filters the selection as it is now, so ticks made outside this run survive.
    QStringList remaining;
    for (const QString &key : selection.state().value(kDevCachesSelectionKey))
        if (!cleanedKeys.contains(key)) remaining.append(key);
    selection.selectAll(kDevCachesSelectionKey, remaining);
    ref.invalidate(devCachesProvider);
    ref.notifier(devCacheSizesProvider).remeasure(touched);
    invalidateDiskFigures(ref);
    invalidateTrash(ref);
}

void DevCacheCleanNotifier::dismissReport() {
    if (ref().read(devCacheCleanProgressProvider).isRunning) return;
    setState({});
}

const NotifierProvider<DevCacheCleanNotifier> devCacheCleanProvider("devCacheCleanProvider");
const NotifierProvider<BatchProgressNotifier> devCacheCleanProgressProvider("devCacheCleanProgressProvider");

} // namespace zazo
