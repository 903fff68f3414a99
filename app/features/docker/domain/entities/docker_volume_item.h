#pragma once

#include <QString>
#include <QtGlobal>

namespace zazo {

// One volume of the verbose report.
struct DockerVolumeItem {
    QString name = QStringLiteral("?");
    qint64 size = 0; // bytes
    qint64 links = 0; // containers that use it

    // A volume Docker named itself: 32 or more lower-case hexadecimal digits and nothing else.
    bool isAnonymous() const;
    // A named volume whose name has a database word as one of its "-" or "_" separated
    // segments (db, data, pg, postgres, mysql, redis…), compared in lower case.
    bool looksLikeDatabase() const;

    bool operator==(const DockerVolumeItem &) const = default;
};

} // namespace zazo
