#pragma once

#include <QString>
#include <QtGlobal>

namespace zazo {

// A mounted external volume (under /Volumes/) that could take Docker's data.
struct DockerTargetVolumeEntity {
    QString name;       // the mount point without its "/Volumes/", such as "My SSD"
    QString mountPoint; // such as "/Volumes/My SSD"
    QString fileSystem; // as `mount` names it (apfs, hfs, exfat…); empty when mount did not list it
    qint64 freeBytes = 0;
    qint64 totalBytes = 0;

    QString formattedFree() const;
    QString formattedTotal() const;
    // Docker's disk image is a sparse file: APFS keeps it sparse; HFS+ can hold it; FAT and
    // exFAT cannot.
    bool fileSystemIdeal() const;
    bool fileSystemCompatible() const;

    bool operator==(const DockerTargetVolumeEntity &) const = default;
};

} // namespace zazo
