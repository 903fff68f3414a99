/*
 * Passes both calls on to the data source; each coroutine first copies the shared pointer, so the
 * source outlives this object across the await.
 */
#include "features/trash/data/repositories/trash_repository_impl.h"

namespace zazo {

QCoro::Task<TrashContents> TrashRepositoryImpl::measure(QStringList volumes, CancellationToken cancel) {
    const auto source = source_;
    co_return co_await source->measure(std::move(volumes), std::move(cancel));
}

QCoro::Task<TrashEmptyResult> TrashRepositoryImpl::empty() {
    const auto source = source_;
    co_return co_await source->empty();
}

} // namespace zazo
