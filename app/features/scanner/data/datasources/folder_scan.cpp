#include "features/scanner/data/datasources/folder_scan.h"

#include "features/scanner/data/datasources/dir_stream.h"

#include <QFile>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

namespace zazo {
namespace {

// Adds the regular files below the open folder `fd` (taken over) to `total`. Only regular
// files are asked for their status; the entry type from the listing tells the rest. One open
// descriptor per level of depth is all the state the walk keeps. False on the first error.
bool addFilesBelow(int fd, qint64 &total) {
    DirStream dir(fd);
    if (!dir.isOpen()) return false;
    while (const dirent *entry = dir.next()) {
        unsigned char kind = entry->d_type;
        struct stat status;
        if (kind == DT_UNKNOWN) {
            // Some file systems leave the type out of the listing.
            if (::fstatat(dir.fd(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (S_ISREG(status.st_mode)) {
                total += status.st_size;
                continue;
            }
            kind = S_ISDIR(status.st_mode) ? DT_DIR : DT_LNK;
        }
        if (kind == DT_REG) {
            if (::fstatat(dir.fd(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
                total += status.st_size;
        } else if (kind == DT_DIR) {
            if (!addFilesBelow(DirStream::openChild(dir.fd(), entry->d_name), total)) return false;
        }
    }
    return !dir.failed();
}

qint64 sizeBelow(int fd) {
    qint64 total = 0;
    addFilesBelow(fd, total); // an error only ends the walk: the partial total stands
    return total;
}

bool isDirectoryEntry(const DirStream &dir, const dirent &entry) {
    if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_DIR;
    struct stat status;
    return ::fstatat(dir.fd(), entry.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

ScannerItemList scanFolder(const QString &folder) {
    ScannerItemList items;
    const QByteArray native = QFile::encodeName(folder);
    DirStream dir(::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.isOpen()) return items;

    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    while (const dirent *entry = dir.next()) {
        ScannerItemEntity item;
        item.name = QFile::decodeName(entry->d_name);
        item.path = prefix + item.name;
        if (isDirectoryEntry(dir, *entry)) {
            item.type = ScannerItemType::directory;
            item.size = sizeBelow(DirStream::openChild(dir.fd(), entry->d_name));
        } else {
            // Files, links and everything else: what the entry resolves to, following links.
            struct stat status;
            item.type = ScannerItemType::file;
            item.size = ::fstatat(dir.fd(), entry->d_name, &status, 0) == 0 ? qint64(status.st_size) : -1;
        }
        items.append(std::move(item));
    }

    std::stable_sort(items.begin(), items.end(),
                     [](const ScannerItemEntity &a, const ScannerItemEntity &b) { return a.size > b.size; });
    return items;
}

qint64 folderApparentSize(const QString &folder) {
    const QByteArray native = QFile::encodeName(folder);
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd < 0 ? 0 : sizeBelow(fd);
}

} // namespace zazo
