#include "features/dev_caches/domain/usecases/clean_dev_cache_use_case.h"

namespace zazo {
namespace {

// The cache's folders as one measurement: what a command that empties them must shrink.
QCoro::Task<qint64> bytesIn(std::shared_ptr<DevCachesRepository> repository, QStringList paths) {
    const DevCacheSize size = co_await repository->measure(DevCacheEntity{{}, std::move(paths), {}}, {});
    co_return size.total.bytes;
}

} // namespace

QString CleanDevCacheUseCase::commandLine(const CleanCommand &command) {
    return (QStringList{command.program} + command.arguments).join(QLatin1Char(' '));
}

QString CleanDevCacheUseCase::method(const DevCacheCleanTarget &target) const {
    if (!target.command.isEmpty() && repository_->hasProgram(target.command.program))
        return QStringLiteral("deleted by ") + commandLine(target.command);
    return QStringLiteral("moved to the Trash");
}

QCoro::Task<StepOutcome> CleanDevCacheUseCase::call(DevCacheCleanTarget target, CancellationToken stop) const {
    const auto repository = repository_;
    if (!target.running.isEmpty()) {
        const ToolActivity activity = co_await repository->activity(target.running);
        if (activity == ToolActivity::running) co_return StepOutcome::skipped(QStringLiteral("is running"));
        // A tool that might be at work is not cleaned under its feet.
        if (activity == ToolActivity::unknown)
            co_return StepOutcome::failed(QStringLiteral("could not tell whether it is running"));
    }
    if (stop.isCancelled()) co_return StepOutcome::stopped();

    if (!target.command.isEmpty() && repository->hasProgram(target.command.program)) {
        // A tool told to keep its cache elsewhere cleans that place and reports success.
        const bool mustShrink = target.effect == CleanEffect::emptiesFolder && !target.paths.isEmpty();
        const qint64 before = mustShrink ? co_await bytesIn(repository, target.paths) : 0;
        if (stop.isCancelled()) co_return StepOutcome::stopped();
        const CleanCommandOutcome outcome = co_await repository->runCleanCommand(target.command, stop);
        switch (outcome.kind) {
        case CleanCommandOutcome::Kind::stopped: co_return StepOutcome::stopped();
        case CleanCommandOutcome::Kind::failed: co_return StepOutcome::failed(outcome.error);
        case CleanCommandOutcome::Kind::succeeded:
            if (mustShrink && before > 0 && co_await bytesIn(repository, target.paths) >= before)
                co_return StepOutcome::failed(QStringLiteral("the tool finished but its folder did not get smaller"));
            co_return StepOutcome::done();
        case CleanCommandOutcome::Kind::notFound: break; // gone since it was looked up: the Trash it is
        }
    }

    // Each move runs to its end; a failed one does not keep the others from going.
    QString reason;
    for (const QString &path : target.paths) {
        if (target.readOnlyTree) {
            const FileOutcome opened = co_await repository->makeOwnerWritable(path);
            if (!opened.done) {
                if (reason.isEmpty()) reason = opened.reason;
                continue;
            }
        }
        const FileOutcome moved = co_await repository->moveToTrash(path);
        if (!moved.done && reason.isEmpty()) reason = moved.reason;
    }
    // Part of a failed step may have gone to the Trash, but how much is not known: only a
    // step whose every folder went counts its measured size.
    co_return reason.isEmpty() ? StepOutcome::doneIntoTrash(target.bytes) : StepOutcome::failed(reason);
}

} // namespace zazo
