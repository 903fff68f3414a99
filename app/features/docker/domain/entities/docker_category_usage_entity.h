#pragma once

#include <QString>
#include <QtGlobal>

namespace zazo {

// One row of the Docker client's summary report: one kind of content Docker keeps.
struct DockerCategoryUsageEntity {
    QString type; // as Docker prints it: Images, Containers, Local Volumes, Build Cache…
    qint64 totalCount = 0;
    qint64 active = 0;
    qint64 size = 0;        // bytes
    qint64 reclaimable = 0; // bytes

    // The category's Portuguese name; a type the program does not know is shown as printed.
    QString localizedType() const;

    bool operator==(const DockerCategoryUsageEntity &) const = default;
};

} // namespace zazo
