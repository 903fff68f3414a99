#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace zazo {

// How a `docker system prune -f` ended: the space it reported as freed, or why it failed
// (what the client wrote first on standard error, or why it could not run or finish).
struct DockerPruneResult {
    qint64 freedBytes = 0; // 0 also when the report named no figure
    std::optional<QString> failure;

    bool operator==(const DockerPruneResult &) const = default;
};

} // namespace zazo
