#include "features/dev_caches/presentation/providers/dev_cache_sizes_notifier.h"

#include "core/async/started_task.h"
#include "core/failure.h"
#include "features/dev_caches/presentation/providers/dev_caches_providers.h"

#include <QPointer>

#include <functional>

namespace zazo {
namespace {

QCoro::Task<> measureOne(QPointer<DevCacheSizesNotifier> self, std::shared_ptr<MeasureDevCacheUseCase> useCase,
                         DevCacheEntity cache, CancellationToken cancel,
                         std::function<void(DevCacheSizesNotifier &, const DevCacheEntity &, const DevCacheSize &)> done) {
    DevCacheSize size;
    try {
        size = co_await useCase->call(cache, cancel);
    } catch (const Cancelled &) {
        co_return;
    } catch (const Failure &) {
        // A cache that cannot be measured counts as empty; the list shows what is wrong.
    }
    if (self) done(*self, cache, size);
}

} // namespace

DevCacheSizesNotifier::~DevCacheSizesNotifier() {
    for (Walk &walk : walks_) walk.source.cancel();
}

DevCacheSizes DevCacheSizesNotifier::build() {
    const AsyncValue<DevCacheListEntity> list = ref().watch(devCachesProvider);
    if (!list.hasValue()) return known_;
    DevCacheSizes next;
    QList<DevCacheEntity> toMeasure;
    for (const DevCacheEntity &cache : list.value().caches) {
        const auto it = known_.constFind(cache.id());
        if (it != known_.cend() && it->cache == cache) {
            next.insert(cache.id(), *it);
            continue;
        }
        next.insert(cache.id(), {cache, std::nullopt});
        toMeasure.append(cache);
    }
    for (auto it = walks_.begin(); it != walks_.end();) {
        if (next.contains(it.key())) {
            ++it;
            continue;
        }
        it->source.cancel();
        it = walks_.erase(it);
    }
    // A walk can end before start() returns (a tiny folder, a worker quicker than this
    // thread): its size lands in known_, which build() returns, instead of a state that the
    // value returned here would overwrite.
    known_ = next;
    building_ = true;
    for (const DevCacheEntity &cache : toMeasure) start(cache);
    building_ = false;
    return known_;
}

void DevCacheSizesNotifier::remeasure(const QStringList &ids) {
    DevCacheSizes next = known_;
    QList<DevCacheEntity> toMeasure;
    for (const QString &id : ids) {
        const auto it = next.find(id);
        if (it == next.end()) continue;
        it->size.reset();
        toMeasure.append(it->cache);
    }
    // Cleared first, so that a walk ending at once publishes on top of it.
    publish(std::move(next));
    for (const DevCacheEntity &cache : toMeasure) start(cache);
}

void DevCacheSizesNotifier::start(const DevCacheEntity &cache) {
    Walk &walk = walks_[cache.id()];
    walk.source.cancel();
    walk = Walk{CancellationSource(), ++nextTicket_};
    const quint64 ticket = walk.ticket;
    auto done = [ticket](DevCacheSizesNotifier &self, const DevCacheEntity &measured, const DevCacheSize &size) {
        self.finish(measured, size, ticket);
    };
    startTask(measureOne(QPointer<DevCacheSizesNotifier>(this), ref().read(measureDevCacheUseCaseProvider), cache,
                         walk.source.token(), std::move(done)),
              QStringLiteral("Measuring ") + cache.name());
}

void DevCacheSizesNotifier::finish(const DevCacheEntity &cache, const DevCacheSize &size, quint64 ticket) {
    const auto walk = walks_.constFind(cache.id());
    if (walk == walks_.cend() || walk->ticket != ticket) return; // overtaken by a newer walk
    walks_.remove(cache.id());
    DevCacheSizes next = known_;
    next.insert(cache.id(), {cache, size});
    publish(std::move(next));
}

void DevCacheSizesNotifier::publish(DevCacheSizes sizes) {
    known_ = std::move(sizes);
    if (!building_) setState(known_);
}

const NotifierProvider<DevCacheSizesNotifier> devCacheSizesProvider("devCacheSizesProvider");

} // namespace zazo
