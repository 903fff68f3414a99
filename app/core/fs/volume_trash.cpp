#include "core/fs/volume_trash.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__APPLE__)
#include <sys/mount.h>
#include <sys/param.h>
#elif defined(__linux__)
#include <sys/vfs.h>
#endif

namespace zazo {
namespace {

#if !defined(__APPLE__)
QString parentOf(const QString &path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}
#endif

// The folder at `path` if it is one we may use: a real folder (a link is never followed),
// and for the user's own folder, owned by the user. Made with `mode` when missing; the mode
// is set again afterwards because the creation mask may have taken bits away.
FileOutcome ensureFolder(const QString &path, mode_t mode, bool mustBeOwn) {
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), mode) == 0) {
        if (::chmod(native.constData(), mode) != 0) return FileOutcome::fromErrno(errno);
        return FileOutcome::success();
    }
    if (errno != EEXIST) return FileOutcome::fromErrno(errno);
    struct stat status;
    if (::lstat(native.constData(), &status) != 0) return FileOutcome::fromErrno(errno);
    if (!S_ISDIR(status.st_mode)) return FileOutcome::fromErrno(ENOTDIR);
    if (mustBeOwn && status.st_uid != ::geteuid()) return FileOutcome::fromErrno(EPERM);
    return FileOutcome::success();
}

} // namespace

QString mountPointOf(const QString &folder) {
    const QByteArray native = QFile::encodeName(folder);
    char resolved[PATH_MAX];
    if (::realpath(native.constData(), resolved) == nullptr) return {};
#if defined(__APPLE__)
    struct statfs volume;
    if (::statfs(resolved, &volume) != 0) return {};
    return QFile::decodeName(volume.f_mntonname);
#else
    // Up the resolved path for as long as the device stays the same: the last folder on it
    // is where it is mounted.
    QString current = QFile::decodeName(resolved);
    struct stat status;
    if (::stat(resolved, &status) != 0) return {};
    const dev_t device = status.st_dev;
    while (current != QLatin1String("/")) {
        const QString parent = parentOf(current);
        if (::stat(QFile::encodeName(parent).constData(), &status) != 0 || status.st_dev != device) break;
        current = parent;
    }
    return current;
#endif
}

bool isLocalVolume(const QString &mountPoint) {
    const QByteArray native = QFile::encodeName(mountPoint);
    struct statfs volume;
    if (::statfs(native.constData(), &volume) != 0) return false;
#if defined(__APPLE__)
    return (volume.f_flags & MNT_LOCAL) != 0;
#else
    switch (static_cast<unsigned long>(volume.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x564CUL:     // NCP
    case 0x5346414FUL: // AFS
    case 0x73757245UL: // Coda
    case 0x01021997UL: // 9P
        return false;
    default:
        return true;
    }
#endif
}

VolumeTrash volumeTrashAt(const QString &mountPoint) {
    const QString base = mountPoint.endsWith(QLatin1Char('/')) ? mountPoint.chopped(1) : mountPoint;
    const QString trashes = base + QStringLiteral("/.Trashes");
    // Everyone may add a folder of their own, nobody may list or remove another's.
    const FileOutcome shared = ensureFolder(trashes, 01333, false);
    if (!shared.done) return {{}, shared};
    const QString own = trashes + QLatin1Char('/') + QString::number(::geteuid());
    const FileOutcome mine = ensureFolder(own, 0700, true);
    if (!mine.done) return {{}, mine};
    return {own, FileOutcome::success()};
}

} // namespace zazo
