#pragma once

#include <QString>
#include <QtGlobal>

namespace zazo {

// One image of the verbose report.
struct DockerImageItem {
    QString repository = QStringLiteral("<none>");
    QString tag = QStringLiteral("<none>");
    qint64 size = 0; // bytes
    qint64 containers = 0;
    QString createdSince; // Docker's own relative age, such as "3 weeks ago"

    // "repository:tag", also for an untagged image ("<none>:<none>").
    QString name() const { return repository + QLatin1Char(':') + tag; }

    bool operator==(const DockerImageItem &) const = default;
};

} // namespace zazo
