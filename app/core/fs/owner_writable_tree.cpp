/*
 * Walks a folder tree depth first through open descriptors, giving the owner full rights on each
 * folder before reading its entries. The first failure ends the walk, and its errno becomes the
 * outcome.
 */
#include "core/fs/owner_writable_tree.h"

#include "core/fs/dir_stream.h"
#include "core/fs/entry_path.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zazo {
namespace {

// Opens rights on the open folder `fd` (taken over) first, so it can be read, then on the
// folders inside it.
bool openUp(int fd) {
    DirStream dir(fd);
    if (!dir.isOpen()) return false;
    struct stat status;
    if (::fstat(dir.fd(), &status) != 0) return false;
    // Mode 0555 becomes 0755. The 07777 mask drops the file type bits that st_mode also carries
    // and keeps setuid, setgid and sticky.
    const mode_t wanted = status.st_mode | S_IRWXU;
    if (wanted != status.st_mode && ::fchmod(dir.fd(), wanted & 07777) != 0) return false;
    while (const dirent *entry = dir.next()) {
        bool folder = entry->d_type == DT_DIR;
        // Some file systems report no type, so the entry itself is asked, a link as a link.
        if (entry->d_type == DT_UNKNOWN) {
            if (::fstatat(dir.fd(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
                // Deleted since it was listed, so it needs no rights.
                if (errno == ENOENT) continue;
                return false;
            }
            folder = S_ISDIR(status.st_mode);
        }
        if (folder && !openUp(DirStream::openChild(dir.fd(), entry->d_name))) return false;
    }
    return !dir.failed();
}

} // namespace

FileOutcome makeTreeOwnerWritable(const QString &path) {
    const QString entry = withoutTrailingSlashes(path);
    if (entry.isEmpty()) return FileOutcome::fromErrno(EINVAL);
    const QByteArray native = QFile::encodeName(entry);
    if (openUp(::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))) return FileOutcome::success();
    return FileOutcome::fromErrno(errno);
}

} // namespace zazo
