#pragma once

#include "core/async/cancellation_token.h"
#include "core/state/providers.h"
#include "features/dev_caches/domain/entities/dev_cache_entity.h"

#include <QMap>

#include <optional>

namespace zazo {

// A cache as it was measured, or is being measured (no size yet).
struct DevCacheMeasurement {
    DevCacheEntity cache;
    std::optional<DevCacheSize> size;

    bool operator==(const DevCacheMeasurement &) const = default;
};

// By cache id.
using DevCacheSizes = QMap<QString, DevCacheMeasurement>;

// The sizes of the caches that devCachesProvider lists: one cancellable walk per cache, all
// on the walk pool side by side, each cache's size published as soon as its walk ends. A
// cache whose folders or entries changed is measured again; one that went away has its walk
// cancelled; the others keep their figures.
class DevCacheSizesNotifier : public Notifier<DevCacheSizes> {
    Q_OBJECT
public:
    ~DevCacheSizesNotifier() override;

    DevCacheSizes build() override;
    // Measures these caches again now (after a clean, or a refresh).
    void remeasure(const QStringList &ids);

private:
    struct Walk {
        CancellationSource source;
        quint64 ticket = 0;
    };

    void start(const DevCacheEntity &cache);
    void finish(const DevCacheEntity &cache, const DevCacheSize &size, quint64 ticket);
    void publish(DevCacheSizes sizes);

    DevCacheSizes known_;
    QMap<QString, Walk> walks_;
    quint64 nextTicket_ = 0;
    bool building_ = false; // build()'s return value is the state; nothing is published meanwhile
};

extern const NotifierProvider<DevCacheSizesNotifier> devCacheSizesProvider;

} // namespace zazo
