#pragma once

#include "features/docker/domain/entities/docker_prune_result.h"

#include <QString>

namespace zazo {

// A prune's result as the data layer reads it from `docker system prune -f`.
struct DockerPruneResultModel : DockerPruneResult {
    // The size after the first "Total reclaimed space:" label (letter case ignored) in bytes;
    // an output without that label, or with no readable size after it, freed 0. Never fails.
    static DockerPruneResultModel fromPruneOutput(const QString &stdoutText);
};

} // namespace zazo
