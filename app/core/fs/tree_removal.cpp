#include "core/fs/tree_removal.h"

#include "core/fs/dir_stream.h"
#include "core/fs/entry_path.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zazo {
namespace {

bool isFolder(const DirStream &dir, const dirent &entry, bool &gone) {
    gone = false;
    if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_DIR;
    struct stat status;
    if (::fstatat(dir.fd(), entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        gone = errno == ENOENT;
        return false;
    }
    return S_ISDIR(status.st_mode);
}

// Empties the open folder `fd` (taken over). Folders are opened with O_NOFOLLOW, so one
// swapped for a link meanwhile fails instead of being entered. Some file systems skip
// entries when a folder changes while it is read, so it is read again until a pass finds
// nothing left.
bool removeContents(int fd) {
    DirStream dir(fd);
    if (!dir.isOpen()) return false;
    for (;;) {
        bool removedAny = false;
        while (const dirent *entry = dir.next()) {
            bool gone = false;
            const bool folder = isFolder(dir, *entry, gone);
            if (gone) continue;
            if (folder && !removeContents(DirStream::openChild(dir.fd(), entry->d_name))) return false;
            if (::unlinkat(dir.fd(), entry->d_name, folder ? AT_REMOVEDIR : 0) != 0 && errno != ENOENT)
                return false;
            removedAny = true;
        }
        if (dir.failed()) return false;
        if (!removedAny) return true;
        dir.rewind();
    }
}

} // namespace

FileOutcome removeEntry(const QString &path) {
    const QString entry = withoutTrailingSlashes(path);
    if (entry.isEmpty()) return FileOutcome::fromErrno(EINVAL);
    const QByteArray native = QFile::encodeName(entry);
    const auto outcome = [](bool removed) { return removed ? FileOutcome::success() : FileOutcome::fromErrno(errno); };
    struct stat status;
    if (::stat(native.constData(), &status) != 0) return outcome(false); // missing, or a dangling link
    if (::lstat(native.constData(), &status) != 0) return outcome(false);
    if (!S_ISDIR(status.st_mode)) return outcome(::unlink(native.constData()) == 0);

    // errno is that of the first call that failed: nothing after it runs.
    if (!removeContents(::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))) return outcome(false);
    return outcome(::rmdir(native.constData()) == 0);
}

} // namespace zazo
