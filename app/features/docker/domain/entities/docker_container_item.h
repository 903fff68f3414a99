#pragma once

#include <QString>
#include <QtGlobal>

namespace zazo {

// One container of the verbose report.
struct DockerContainerItem {
    QString name = QStringLiteral("?");
    QString image;
    QString status; // Docker's own text, such as "Exited (0) 2 days ago"
    qint64 size = 0; // bytes written by the container, not its image's size

    bool operator==(const DockerContainerItem &) const = default;
};

} // namespace zazo
