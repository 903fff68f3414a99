#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zazo::test {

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
    file.resize(size);
    return path;
}

QString TempHome::symlink(const QString &target, const QString &relativeLink) const {
    const QString path = dir_.path() + QLatin1Char('/') + relativeLink;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::link(target, path);
    return path;
}

} // namespace zazo::test
