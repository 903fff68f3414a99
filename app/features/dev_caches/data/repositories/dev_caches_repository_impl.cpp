/*
 * Forwards each call to the data source and hands back its answer as it came.
 */
#include "features/dev_caches/data/repositories/dev_caches_repository_impl.h"

namespace zazo {

// Each call keeps the data source alive until its answer is in.

QCoro::Task<DevCacheListEntity> DevCachesRepositoryImpl::getDevCaches() {
    // The copy lives in the coroutine's frame, so the data source outlasts the wait even if this
    // repository is destroyed meanwhile.
    const auto source = datasource_;
    co_return co_await source->findCaches();
}

QCoro::Task<DevCacheSize> DevCachesRepositoryImpl::measure(DevCacheEntity cache, CancellationToken cancel) {
    const auto source = datasource_;
    // The arguments came by value and are owned by this coroutine; they are moved on because
    // nothing here reads them again.
    co_return co_await source->measure(std::move(cache), std::move(cancel));
}

QCoro::Task<ToolActivity> DevCachesRepositoryImpl::activity(QList<RunningProcess> processes) {
    const auto source = datasource_;
    co_return co_await source->activity(std::move(processes));
}

// Not a coroutine: it returns before anything can be suspended, so it needs no copy of the
// pointer.
bool DevCachesRepositoryImpl::hasProgram(const QString &name) { return datasource_->hasProgram(name); }

QCoro::Task<CleanCommandOutcome> DevCachesRepositoryImpl::runCleanCommand(CleanCommand command, CancellationToken stop) {
    const auto source = datasource_;
    co_return co_await source->runCleanCommand(std::move(command), std::move(stop));
}

QCoro::Task<FileOutcome> DevCachesRepositoryImpl::moveToTrash(QString path) {
    const auto source = datasource_;
    co_return co_await source->moveToTrash(std::move(path));
}

QCoro::Task<FileOutcome> DevCachesRepositoryImpl::makeOwnerWritable(QString path) {
    const auto source = datasource_;
    co_return co_await source->makeOwnerWritable(std::move(path));
}

} // namespace zazo
