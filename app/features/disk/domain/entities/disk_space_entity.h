#pragma once

#include <QString>

namespace zazo {

// The root volume's figures as `df -h /` printed them.
struct DiskSpaceEntity {
    QString filesystem;
    QString size;
    QString used;
    QString available;
    QString capacity; // with its "%" sign
    QString mountPoint;
    double usedFraction = 0.0; // capacity / 100, not clamped: an overfull volume reads above 1

    bool operator==(const DiskSpaceEntity &) const = default;
};

} // namespace zazo
