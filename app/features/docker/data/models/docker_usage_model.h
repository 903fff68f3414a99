#pragma once

#include "features/docker/domain/entities/docker_usage_entity.h"

namespace zazo {

// The footprint as the data source builds it; the same fields as the entity.
struct DockerUsageModel : DockerUsageEntity {};

} // namespace zazo
