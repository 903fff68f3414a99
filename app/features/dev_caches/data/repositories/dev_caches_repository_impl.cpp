#include "features/dev_caches/data/repositories/dev_caches_repository_impl.h"

namespace zazo {

// Each call keeps the data source alive until its answer is in.

QCoro::Task<DevCacheListEntity> DevCachesRepositoryImpl::getDevCaches() {
    const auto source = datasource_;
    co_return co_await source->findCaches();
}

QCoro::Task<DevCacheSize> DevCachesRepositoryImpl::measure(DevCacheEntity cache, CancellationToken cancel) {
    const auto source = datasource_;
    co_return co_await source->measure(std::move(cache), std::move(cancel));
}

QCoro::Task<ToolActivity> DevCachesRepositoryImpl::activity(QList<RunningProcess> processes) {
    const auto source = datasource_;
    co_return co_await source->activity(std::move(processes));
}

QCoro::Task<CleanCommandOutcome> DevCachesRepositoryImpl::runCleanCommand(CleanCommand command) {
    const auto source = datasource_;
    co_return co_await source->runCleanCommand(std::move(command));
}

QCoro::Task<bool> DevCachesRepositoryImpl::moveToTrash(QString path) {
    const auto source = datasource_;
    co_return co_await source->moveToTrash(std::move(path));
}

} // namespace zazo
