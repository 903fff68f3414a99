/*
 * Maps the category names Docker prints to the Portuguese labels shown on screen.
 */
#include "features/docker/domain/entities/docker_category_usage_entity.h"

namespace zazo {

QString DockerCategoryUsageEntity::localizedType() const {
    // The lower-case copy serves only the comparison, so "Local Volumes" becomes "Volumes locais"
    // while an unknown type keeps its own capitals.
    const QString lower = type.toLower();
    if (lower == QLatin1String("images")) return QStringLiteral("Imagens");
    if (lower == QLatin1String("containers")) return QStringLiteral("Containers");
    if (lower == QLatin1String("local volumes")) return QStringLiteral("Volumes locais");
    if (lower == QLatin1String("build cache")) return QStringLiteral("Cache de build");
    return type;
}

} // namespace zazo
