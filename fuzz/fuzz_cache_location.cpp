// A tool's answer to where it keeps its cache, on arbitrary text: the reader may never crash
// or throw, and any folder it returns must be absolute, clean, and neither the root, HOME nor
// a folder holding HOME (the row's folder may go to the Trash whole).
#include "features/dev_caches/data/models/cache_location_model.h"

#include <QDir>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString home = QStringLiteral("/Users/dev");
    for (const QString &suffix : {QString(), QStringLiteral("_cacache")}) {
        const QString folder = zazo::CacheLocationModel::folderFromAnswer(text, suffix, home);
        if (folder.isEmpty()) continue;
        if (!folder.startsWith(QLatin1Char('/')) || folder != QDir::cleanPath(folder)) std::abort();
        if (folder == QLatin1String("/") || folder == home || home.startsWith(folder + QLatin1Char('/'))) std::abort();
        if (!suffix.isEmpty() && !folder.endsWith(QLatin1Char('/') + suffix)) std::abort();
    }
    return 0;
}
