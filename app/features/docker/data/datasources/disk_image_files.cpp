/*
 * Holds the list of disk image names and deletes the files in a folder that bear them, in list
 * order.
 */
#include "features/docker/data/datasources/disk_image_files.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace zazo {

QStringList dockerDiskImageNames() {
    return {QStringLiteral("Docker.raw"), QStringLiteral("Docker.qcow2"), QStringLiteral("diffdisk")};
}

bool removeDockerDiskImages(const QString &folder) {
    const QStringList names = dockerDiskImageNames();
    for (const QString &name : names) {
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
        struct stat status {};
        if (::stat(path.constData(), &status) != 0) {
            if (errno == ENOENT) continue; // not there, or a link to nothing
            return false;
        }
        // A folder bearing one of the names is skipped, not treated as a failure.
        if (!S_ISREG(status.st_mode)) continue;
        if (::unlink(path.constData()) != 0) return false;
    }
    // Also reached when nothing was there to delete.
    return true;
}

} // namespace zazo
