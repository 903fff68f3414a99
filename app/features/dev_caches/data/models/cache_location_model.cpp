#include "features/dev_caches/data/models/cache_location_model.h"

#include <QDir>

namespace zazo {

QString CacheLocationModel::folderFromAnswer(const QString &stdoutText, const QString &suffix, const QString &home) {
    // Tools put notices before their answer, not after it.
    QString line;
    for (const QStringView candidate : QStringView(stdoutText).split(QLatin1Char('\n'))) {
        const QStringView trimmed = candidate.trimmed();
        if (!trimmed.isEmpty()) line = trimmed.toString();
    }
    if (!line.startsWith(QLatin1Char('/'))) return {};
    if (!suffix.isEmpty()) line += QLatin1Char('/') + suffix;
    const QString folder = QDir::cleanPath(line);
    // Cleaning keeps a ".." that climbs above the root: such a path is the root itself.
    if (folder.split(QLatin1Char('/')).contains(QLatin1String(".."))) return {};
    const QString cleanHome = QDir::cleanPath(home);
    if (folder == QLatin1String("/") || folder == cleanHome || cleanHome.startsWith(folder + QLatin1Char('/')))
        return {};
    return folder;
}

} // namespace zazo
