#pragma once

#include "features/docker/domain/entities/docker_category_usage_entity.h"

#include <QList>
#include <QString>

namespace zazo {

// A summary row as the data layer reads it from `docker system df --format {{json .}}`.
struct DockerCategoryUsageModel : DockerCategoryUsageEntity {
    // Docker's human-readable size ("1.2GB (45%)", "512kB", "2.5 GB") in bytes: the first
    // size in the text counts, decimal units, rounded half away from zero. Unreadable text,
    // or a size too large for a byte count, gives 0. Never fails.
    static qint64 parseHumanSize(const QString &text);
    // One row per readable JSON object line, in order; every other line is skipped.
    static QList<DockerCategoryUsageModel> fromNdjson(const QString &text);
};

} // namespace zazo
