/*
 * Cuts file names and paths apart as plain text, without looking at the disk.
 */
#include "core/format/path_name.h"

namespace zazo {

NameParts splitExtension(const QString &name) {
    if (name == QLatin1String("..")) return {name, {}};
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Covers both no dot (-1) and a leading one (0); "a.tar.gz" splits into "a.tar" and ".gz".
    if (dot <= 0) return {name, {}};
    return {name.left(dot), name.mid(dot)};
}

QString lastPathComponent(const QString &path) {
    qsizetype end = path.size();
    while (end > 0 && path.at(end - 1) == QLatin1Char('/')) --end;
    const qsizetype start = path.lastIndexOf(QLatin1Char('/'), end - 1) + 1;
    return end > 0 ? path.mid(start, end - start) : QString();
}

QString tildePath(const QString &path, const QString &home) {
    QString base = home;
    while (base.size() > 1 && base.endsWith(QLatin1Char('/'))) base.chop(1);
    if (base.isEmpty() || base == QLatin1String("/")) return path;
    if (path == base) return QStringLiteral("~");
    // The added slash keeps a home of "/Users/ann" from matching "/Users/anna/x".
    if (path.startsWith(base + QLatin1Char('/'))) return QLatin1Char('~') + path.mid(base.size());
    return path;
}

} // namespace zazo
