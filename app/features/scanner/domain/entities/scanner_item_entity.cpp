/*
 * Supplies the text names of the scanner's enums, an entry's one-decimal size text, and the set of
 * paths used for lookups.
 */
#include "features/scanner/domain/entities/scanner_item_entity.h"

#include "core/format/size_text.h"

namespace zazo {

QString toString(ScannerItemType type) {
    switch (type) {
    case ScannerItemType::file: return QStringLiteral("ScannerItemType.file");
    case ScannerItemType::directory: return QStringLiteral("ScannerItemType.directory");
    }
    // Both enumerators return above; a value cast from outside the enum would be undefined
    // behaviour here, as in the overload below.
    Q_UNREACHABLE();
}

QString toString(ScannerType type) {
    switch (type) {
    case ScannerType::cache: return QStringLiteral("ScannerType.cache");
    case ScannerType::logs: return QStringLiteral("ScannerType.logs");
    case ScannerType::xcode: return QStringLiteral("ScannerType.xcode");
    }
    Q_UNREACHABLE();
}

QString ScannerItemEntity::formattedSize() const { return SizeText::oneDecimal(size); }

// Items sharing a path collapse into one element, so the set can be smaller than the list.
QSet<QString> pathsOf(const ScannerItemList &items) {
    QSet<QString> paths;
    paths.reserve(items.size());
    for (const ScannerItemEntity &item : items) paths.insert(item.path);
    return paths;
}

} // namespace zazo
