#include "features/dev_caches/domain/usecases/clean_dev_cache_use_case.h"

namespace zazo {

QCoro::Task<DevCacheCleanResult> CleanDevCacheUseCase::call(DevCacheCleanTarget target) const {
    const auto repository = repository_;
    if (!target.running.isEmpty()) {
        const ToolActivity activity = co_await repository->activity(target.running);
        if (activity == ToolActivity::running) co_return DevCacheCleanResult::skipped;
        // A tool that might be at work is not cleaned under its feet.
        if (activity == ToolActivity::unknown) co_return DevCacheCleanResult::failed;
    }
    if (!target.command.isEmpty()) {
        const CleanCommandOutcome outcome = co_await repository->runCleanCommand(target.command);
        if (outcome.kind == CleanCommandOutcome::Kind::succeeded) co_return DevCacheCleanResult::cleaned;
        if (outcome.kind == CleanCommandOutcome::Kind::failed) co_return DevCacheCleanResult::failed;
    }
    bool moved = true;
    for (const QString &path : target.paths) moved = co_await repository->moveToTrash(path) && moved;
    co_return moved ? DevCacheCleanResult::cleaned : DevCacheCleanResult::failed;
}

} // namespace zazo
