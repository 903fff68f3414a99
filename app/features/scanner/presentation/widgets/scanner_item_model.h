#pragma once

#include "features/scanner/domain/entities/scanner_item_entity.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace zazo {

// The entries of one scanned folder with their ticked state, for the scanner lists. A new
// selection repaints only the rows whose state changed; the rows, the scroll position and
// the focus stay. New entries replace the rows only when they differ from the shown ones.
class ScannerItemModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        PathRole = Qt::UserRole + 1,
        SizeTextRole,
        IsDirectoryRole,
        SelectedRole,
    };

    explicit ScannerItemModel(QObject *parent = nullptr);

    void setItems(const ScannerItemList &items);
    const ScannerItemList &items() const { return items_; }
    void setSelected(const QStringList &paths);
    bool isSelected(const QString &path) const { return selected_.contains(path); }
    // Whether the rows can be ticked; shown as enabled checkboxes.
    void setCheckable(bool checkable);
    bool isCheckable() const { return checkable_; }

    const ScannerItemEntity &item(int row) const { return items_.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The name as one line: line breaks inside a file name become spaces.
    static QString displayName(const QString &name);

private:
    void rowsChanged(const QSet<QString> &paths, const QList<int> &roles);

    ScannerItemList items_;
    QHash<QString, QList<int>> rowsByPath_;
    QSet<QString> selected_;
    bool checkable_ = true;
};

} // namespace zazo
