#pragma once

#include <QList>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

namespace zazo {

// The Downloads page's kinds of file, by extension. Index 0 lets everything pass; the last
// index takes whatever none of the others name.
struct DownloadsFilter {
    QString label;
    QStringList extensions; // lower case, dot included
};

const QList<DownloadsFilter> &downloadsFilters();

// The last path component's extension, from its last "." on, lower-cased: empty when that
// dot starts the component (".DS_Store") or there is none ("README"). Folders alike.
QString downloadsExtension(const QString &path);

// Whether the entry at `path` passes the filter at `index` (an index out of range: all).
bool passesDownloadsFilter(int index, const QString &path);

// Rows of a ScannerItemModel that pass one filter; changing the filter keeps the source rows.
class DownloadsFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit DownloadsFilterProxy(QObject *parent = nullptr);

    void setFilterIndex(int index);
    int filterIndex() const { return index_; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int index_ = 0;
};

} // namespace zazo
