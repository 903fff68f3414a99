#pragma once

#include "core/async/cancellation_token.h"
#include "core/batch/step_outcome.h"
#include "features/dev_caches/domain/entities/dev_cache_clean_target.h"
#include "features/dev_caches/domain/repositories/dev_caches_repository.h"

#include <memory>

namespace zazo {

// Cleans one selected row: never while its tool is at work (or when that cannot be told);
// by the tool's own command when the row is a whole cache whose program is found, so the
// tool's index stays consistent; otherwise by moving its folders into the Trash.
class CleanDevCacheUseCase {
public:
    explicit CleanDevCacheUseCase(std::shared_ptr<DevCachesRepository> repository)
        : repository_(std::move(repository)) {}

    // Skipped ("is running") while its tool runs; failed with the reason when the tool's
    // command fails, when a command that empties its folder leaves it no smaller, or when a
    // Trash move fails; stopped when `stop` ends the command under way. Once `stop` is
    // cancelled before the command or the Trash moves begin, nothing is touched.
    QCoro::Task<StepOutcome> call(DevCacheCleanTarget target, CancellationToken stop) const;

    // How the row would be cleaned now, for the confirmation: "deleted by " + the command
    // line as run when its program is found, otherwise "moved to the Trash".
    QString method(const DevCacheCleanTarget &target) const;

    static QString commandLine(const CleanCommand &command);

private:
    std::shared_ptr<DevCachesRepository> repository_;
};

} // namespace zazo
