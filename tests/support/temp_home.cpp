/*
 * Builds a throwaway home folder and fills it with files, links and dates. Relative paths are
 * joined to the temporary folder, and the writing methods create missing parents first, so calls
 * need no preparation. Dates go last: adding an entry to a folder changes that folder's own time.
 */
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

namespace zazo::test {

// dir_ is declared before home_, so the folder exists when HOME is set and is removed only after
// HOME is restored.
TempHome::TempHome() : home_("HOME", dir_.path().toUtf8()) {}

QString TempHome::mkdir(const QString &relative) const {
    const QString path = dir_.path() + QLatin1Char('/') + relative;
    QDir().mkpath(path);
    return path;
}

QString TempHome::writeFile(const QString &relative, qint64 size) const {
    const QString path = dir_.path() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    // Growing the emptied file writes no data; its content reads as zeros.
    file.resize(size);
    return path;
}

void TempHome::setModified(const QString &relative, const QDateTime &when) const {
    const QByteArray path = QFile::encodeName(dir_.path() + QLatin1Char('/') + relative);
    const struct timespec times[2] = {{when.toSecsSinceEpoch(), 0}, {when.toSecsSinceEpoch(), 0}};
    if (::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW) != 0)
        qFatal("cannot set the time of %s", path.constData());
}

QString TempHome::symlink(const QString &target, const QString &relativeLink) const {
    const QString path = dir_.path() + QLatin1Char('/') + relativeLink;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::link(target, path);
    return path;
}

} // namespace zazo::test
