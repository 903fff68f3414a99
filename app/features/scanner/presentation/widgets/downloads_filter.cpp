/*
 * Sorts Downloads entries into kinds by file extension and filters a list by one kind.
 * downloadsFilters() is the single table, and a filter is known by its index in it. The proxy
 * keeps the chosen index and asks passesDownloadsFilter() about each source row's path.
 */
#include "features/scanner/presentation/widgets/downloads_filter.h"

#include "core/format/path_name.h"
#include "features/scanner/presentation/widgets/scanner_item_model.h"

namespace zazo {

// Built on the first call and shared afterwards. "All" and "Others" have empty lists because they
// are chosen by position, so they must stay first and last.
const QList<DownloadsFilter> &downloadsFilters() {
    static const QList<DownloadsFilter> filters{
        {QStringLiteral("All"), {}},
        {QStringLiteral("Installers"), {".dmg", ".pkg", ".iso", ".app"}},
        {QStringLiteral("Images"), {".jpg", ".jpeg", ".png", ".gif", ".webp", ".svg", ".heic"}},
        {QStringLiteral("Documents"), {".pdf", ".doc", ".docx", ".xls", ".xlsx", ".ppt", ".pptx", ".txt", ".md"}},
        {QStringLiteral("Archives"), {".zip", ".rar", ".7z", ".tar", ".gz"}},
        {QStringLiteral("Others"), {}},
    };
    return filters;
}

QString downloadsExtension(const QString &path) { return splitExtension(lastPathComponent(path)).extension.toLower(); }

bool passesDownloadsFilter(int index, const QString &path) {
    const QList<DownloadsFilter> &filters = downloadsFilters();
    if (index <= 0 || index >= filters.size()) return true;
    // Lower-cased to match the table: "photo.JPG" passes Images.
    const QString extension = downloadsExtension(path);
    if (index < filters.size() - 1) return filters.at(index).extensions.contains(extension);
    // "Others" is what no named kind claims: "README" has an empty extension and passes, "a.zip"
    // is refused by Archives.
    for (int named = 1; named < filters.size() - 1; ++named)
        if (filters.at(named).extensions.contains(extension)) return false;
    return true;
}

DownloadsFilterProxy::DownloadsFilterProxy(QObject *parent) : QSortFilterProxyModel(parent) {
    // Ticking a row changes no file name: the filter is evaluated only when it changes.
    setDynamicSortFilter(false);
}

void DownloadsFilterProxy::setFilterIndex(int index) {
    if (index == index_) return;
    index_ = index;
    // The source rows do not change with the index, so the proxy must be told to test them again.
    invalidateFilter();
}

bool DownloadsFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const {
    const QModelIndex source = sourceModel()->index(sourceRow, 0, sourceParent);
    return passesDownloadsFilter(index_, source.data(ScannerItemModel::PathRole).toString());
}

} // namespace zazo
