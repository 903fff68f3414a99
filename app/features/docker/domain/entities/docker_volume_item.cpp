/*
 * Classifies volumes by name alone, telling those Docker named itself from those that probably
 * hold a database; size and links play no part.
 */
#include "features/docker/domain/entities/docker_volume_item.h"

#include <QStringList>

#include <algorithm>

namespace zazo {

bool DockerVolumeItem::isAnonymous() const {
    // The length test also turns away an empty name, for which all_of would be true.
    if (name.size() < 32) return false;
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

bool DockerVolumeItem::looksLikeDatabase() const {
    if (isAnonymous()) return false;
    static const QStringList words{
        QStringLiteral("db"),    QStringLiteral("data"),    QStringLiteral("pg"),    QStringLiteral("postgres"),
        QStringLiteral("postgresql"), QStringLiteral("mysql"), QStringLiteral("mariadb"), QStringLiteral("mongo"),
        QStringLiteral("redis"), QStringLiteral("pgdata"),
    };
    // A word counts only as a whole segment between the name's ends, "-" and "_".
    const QStringList segments = name.toLower().replace(QLatin1Char('_'), QLatin1Char('-')).split(QLatin1Char('-'));
    // For example, "My_pg-cache" splits into "my", "pg" and "cache" and matches on "pg", while
    // "database" is one segment, is not in the list and does not match.
    return std::any_of(segments.cbegin(), segments.cend(), [](const QString &segment) { return words.contains(segment); });
}

} // namespace zazo
