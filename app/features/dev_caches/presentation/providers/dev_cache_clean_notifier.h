#pragma once

#include "core/state/providers.h"
#include "features/dev_caches/domain/entities/dev_cache_clean_target.h"

#include <QStringList>

namespace zazo {

// A clean run under way, and what the last one left to report.
struct DevCacheCleanState {
    bool isCleaning = false;
    int processed = 0;
    int total = 0;
    QString current; // the name of the row being cleaned

    // The last run's report, kept until the next run starts or the user refreshes.
    int failed = 0;
    int attempted = 0;
    QStringList skipped; // names of caches whose tool was running

    bool operator==(const DevCacheCleanState &) const = default;
};

// Cleans the selected rows one after another. Afterwards the rows that were cleaned leave
// the selection (failed and skipped ones stay ticked), the list is read again, the cleaned
// caches are measured again and the disk figures are invalidated.
class DevCacheCleanNotifier : public Notifier<DevCacheCleanState> {
    Q_OBJECT
public:
    DevCacheCleanState build() override { return {}; }

    // Does nothing while a run is under way.
    QCoro::Task<> clean(QList<DevCacheCleanTarget> targets);
    void dismissReport();
};

extern const NotifierProvider<DevCacheCleanNotifier> devCacheCleanProvider;

} // namespace zazo
