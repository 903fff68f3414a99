#include "core/fs/trash_move.h"

#include "core/fs/entry_path.h"
#include "core/log_categories.h"
#include "core/fs/volume_trash.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#if defined(__APPLE__)
#include <stdio.h>
#elif defined(__linux__)
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace zazo {

bool renameWithoutReplacing(const QByteArray &fromPath, const QByteArray &toPath) {
    const char *from = fromPath.constData();
    const char *to = toPath.constData();
#if defined(__APPLE__)
    return ::renamex_np(from, to, RENAME_EXCL) == 0;
#elif defined(__linux__)
    // Through the system call itself: older C libraries have no wrapper for it.
    constexpr unsigned int noReplace = 1U << 0; // RENAME_NOREPLACE
    return ::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, noReplace) == 0;
#else
#error "moving to the Trash needs a rename that refuses to replace its target"
#endif
}

QString trashCandidate(const QString &trash, const QString &name, qint64 attempt) {
    if (attempt == 0) return trash + QLatin1Char('/') + name;
    const NameParts parts = splitExtension(name);
    return trash + QLatin1Char('/') + parts.stem + QLatin1Char(' ') + QString::number(attempt) + parts.extension;
}

namespace {

// The exclusive rename alone decides whether a name is free: macOS may refuse to list or
// look inside ~/.Trash to an app without Full Disk Access while still letting it rename in.
// Answers 0 when moved, otherwise the rename's error.
int renameIntoFolder(const QByteArray &source, const QString &name, const QString &trash) {
    // The exclusive rename alone decides whether a name is free: macOS may refuse to list or
    // look inside ~/.Trash to an app without Full Disk Access while still letting it rename in.
    for (qint64 attempt = 0; attempt >= 0; ++attempt) {
        const QString candidate = trashCandidate(trash, name, attempt);
        if (renameWithoutReplacing(source, QFile::encodeName(candidate))) {
            qCDebug(lcTrash).noquote() << "moved to the Trash:" << QFile::decodeName(source) << "->" << candidate;
            return 0;
        }
        if (const int error = errno; error != EEXIST) { // no Trash, another volume, no permission…
            qCDebug(lcTrash).noquote() << "not moved to the Trash:" << QFile::decodeName(source) << "->" << candidate
                                       << std::strerror(error);
            return error;
        }
    }
    return EEXIST;
}

} // namespace

FileOutcome moveIntoTrash(const QString &path, const QString &trash) {
    const QString entry = withoutTrailingSlashes(path);
    const QString name = lastPathComponent(entry);
    if (entry.isEmpty() || name.isEmpty()) {
        qCDebug(lcTrash).noquote() << "not moved to the Trash:" << path << "names nothing";
        return FileOutcome::fromErrno(EINVAL);
    }
    const QByteArray source = QFile::encodeName(entry);
    struct stat status;
    if (::stat(source.constData(), &status) != 0) { // missing, or a dangling link
        const FileOutcome missing = FileOutcome::fromErrno(errno);
        qCDebug(lcTrash).noquote() << "not moved to the Trash:" << entry << missing.reason;
        return missing;
    }

    const int error = renameIntoFolder(source, name, trash);
    if (error == 0) return FileOutcome::success();
    if (error != EXDEV) return FileOutcome::fromErrno(error);

    // On another volume: into that volume's own Trash, as Finder does. The folder holding the
    // entry tells the volume (the entry itself may be a link pointing elsewhere).
    const qsizetype slash = entry.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : entry.left(slash);
    // A volume's own mount point is not moved anywhere, and nothing is made on the volume
    // above it.
    struct stat entryStatus, folderStatus;
    if (::lstat(source.constData(), &entryStatus) != 0 || ::stat(QFile::encodeName(folder).constData(), &folderStatus) != 0
        || entryStatus.st_dev != folderStatus.st_dev)
        return FileOutcome::fromErrno(EXDEV);
    const QString mountPoint = mountPointOf(folder);
    if (mountPoint.isEmpty()) return FileOutcome::fromErrno(EXDEV);
    if (!isLocalVolume(mountPoint)) return FileOutcome::failure(QStringLiteral("a network volume has no Trash"));
    const VolumeTrash volumeTrash = volumeTrashAt(mountPoint);
    if (!volumeTrash.outcome.done) return volumeTrash.outcome;
    const int volumeError = renameIntoFolder(source, name, volumeTrash.folder);
    return volumeError == 0 ? FileOutcome::success() : FileOutcome::fromErrno(volumeError);
}

} // namespace zazo
