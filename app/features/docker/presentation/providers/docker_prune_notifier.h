#pragma once

#include "core/state/providers.h"

#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include <optional>

namespace zazo {

struct DockerPruneState {
    bool running = false;
    std::optional<qint64> freedBytes; // of the last prune; none before the first and while one runs

    bool operator==(const DockerPruneState &) const = default;
};

// Runs `docker system prune -f` and keeps what it freed.
class DockerPruneNotifier : public Notifier<DockerPruneState> {
    Q_OBJECT
public:
    DockerPruneState build() override { return {}; }

    // Does nothing while a prune runs. Afterwards, whatever the result, the Docker
    // measurement and the disk figures are invalidated so that every screen shows the new
    // free space.
    QCoro::Task<> run();
};

extern const NotifierProvider<DockerPruneNotifier> dockerPruneProvider;

} // namespace zazo
