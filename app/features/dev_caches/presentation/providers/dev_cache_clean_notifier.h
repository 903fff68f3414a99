#pragma once

#include "core/batch/batch_progress.h"
#include "core/batch/batch_report.h"
#include "core/state/providers.h"
#include "features/dev_caches/domain/entities/dev_cache_clean_target.h"

namespace zazo {

// What the last clean run left to report, kept until the next run starts or the user
// refreshes.
struct DevCacheCleanState {
    BatchReport lastRun;

    bool operator==(const DevCacheCleanState &) const = default;
};

// Cleans the selected rows one after another as a batch run (progress on
// devCacheCleanProgressProvider, each step named after its row). Afterwards the rows that
// were cleaned leave the selection (failed, skipped and unstarted ones stay ticked), the list
// is read again, the touched caches are measured again and the disk figures are invalidated.
class DevCacheCleanNotifier : public Notifier<DevCacheCleanState> {
    Q_OBJECT
public:
    DevCacheCleanState build() override { return {}; }

    // Does nothing while a run is under way.
    QCoro::Task<> clean(QList<DevCacheCleanTarget> targets);
    void dismissReport();
};

extern const NotifierProvider<DevCacheCleanNotifier> devCacheCleanProvider;
extern const NotifierProvider<BatchProgressNotifier> devCacheCleanProgressProvider;

} // namespace zazo
