/*
 * Serves the entries and their ticks to a view as a flat list. The selection is a set of paths
 * rather than rows, so it outlives setItems() and marks each row that has a selected path. New
 * items reset the whole model, while a new selection or checkable state only sends dataChanged,
 * which leaves the view's scroll position and current row alone.
 */
#include "features/scanner/presentation/widgets/scanner_item_model.h"

#include <algorithm>

namespace zazo {

ScannerItemModel::ScannerItemModel(QObject *parent) : QAbstractListModel(parent) {}

void ScannerItemModel::setItems(const ScannerItemList &items) {
    if (items == items_) return;
    beginResetModel();
    items_ = items;
    rowsByPath_.clear();
    rowsByPath_.reserve(items_.size());
    // Several entries may share a path, so each path maps to a list of rows.
    for (int row = 0; row < items_.size(); ++row) rowsByPath_[items_.at(row).path].append(row);
    endResetModel();
}

void ScannerItemModel::setSelected(const QStringList &paths) {
    QSet<QString> next(paths.begin(), paths.end());
    if (next == selected_) return;
    // Collects the paths whose tick changes, before selected_ is replaced: from {a, b} to {b, c}
    // the union less the common b is {a, c}. intersect() alters its own set, so it works on a copy
    // of next.
    QSet<QString> changed = next;
    changed.unite(selected_);
    changed.subtract(QSet<QString>(next).intersect(selected_));
    selected_ = std::move(next);
    rowsChanged(changed, {Qt::CheckStateRole, SelectedRole});
}

void ScannerItemModel::setCheckable(bool checkable) {
    if (checkable == checkable_) return;
    checkable_ = checkable;
    if (!items_.isEmpty()) Q_EMIT dataChanged(index(0), index(int(items_.size()) - 1), {Qt::CheckStateRole});
}

void ScannerItemModel::rowsChanged(const QSet<QString> &paths, const QList<int> &roles) {
    // Sends one signal for the span from the first to the last changed row: rows 2 and 9 report 2
    // to 9, with the unchanged rows between them. If no path has a row, last stays -1 and nothing
    // is sent.
    int first = int(items_.size());
    int last = -1;
    for (const QString &path : paths) {
        const auto rows = rowsByPath_.constFind(path);
        if (rows == rowsByPath_.cend()) continue; // a stale path: no row shows it
        for (int row : *rows) {
            first = std::min(first, row);
            last = std::max(last, row);
        }
    }
    if (last >= 0) Q_EMIT dataChanged(index(first), index(last), roles);
}

int ScannerItemModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(items_.size()); }

QString ScannerItemModel::displayName(const QString &name) {
    QString line = name;
    // The pair goes first, so that it becomes one space and not two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}

QVariant ScannerItemModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= items_.size()) return {};
    const ScannerItemEntity &item = items_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return displayName(item.name);
    case Qt::AccessibleDescriptionRole:
        return item.path + QStringLiteral(", ") + item.formattedSize();
    case Qt::ToolTipRole:
        return item.path;
    case PathRole:
        // Left unaltered, line breaks included, because the path is also the key of the selection.
        return item.path;
    case SizeTextRole:
        return item.formattedSize();
    case IsDirectoryRole:
        return item.type == ScannerItemType::directory;
    case SelectedRole:
        return selected_.contains(item.path);
    case Qt::CheckStateRole:
        return selected_.contains(item.path) ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

Qt::ItemFlags ScannerItemModel::flags(const QModelIndex &index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (checkable_) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

} // namespace zazo
