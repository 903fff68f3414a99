#pragma once

#include "features/disk/domain/entities/disk_space_entity.h"

#include <QString>

namespace zazo {

// The root volume's record as the data layer reads it from `df -h /`.
struct DiskSpaceModel : DiskSpaceEntity {
    // Reads the second non-blank line (the first is the header). Throws FormatFailure when
    // there is no such line or it has fewer than six columns.
    static DiskSpaceModel fromDfOutput(const QString &output);
};

} // namespace zazo
