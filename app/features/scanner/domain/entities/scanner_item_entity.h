#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>

namespace zazo {

enum class ScannerItemType { file, directory };

// Which scanned folder a category page shows; Downloads has a page of its own.
enum class ScannerType { cache, logs, xcode };

// "ScannerItemType.file", "ScannerType.xcode", …
QString toString(ScannerItemType type);
QString toString(ScannerType type);

// One entry found directly inside a scanned folder.
struct ScannerItemEntity {
    QString path;
    // Bytes: a folder's recursive apparent size, otherwise what the status lookup (following
    // links) reports; -1 when that lookup found nothing (a dangling link, a vanished entry).
    qint64 size = 0;
    ScannerItemType type = ScannerItemType::file;
    QString name;

    QString formattedSize() const;

    bool operator==(const ScannerItemEntity &) const = default;
};

using ScannerItemList = QList<ScannerItemEntity>;

// The items' paths, to look them up.
QSet<QString> pathsOf(const ScannerItemList &items);

} // namespace zazo
