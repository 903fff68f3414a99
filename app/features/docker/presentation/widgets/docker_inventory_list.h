#pragma once

#include "features/docker/domain/entities/docker_inventory_entity.h"

#include <QAbstractListModel>
#include <QListView>

#include <vector>

namespace zazo {

// The groups and rows of an inventory as one flat list: a heading row per group, then its
// items. Texts are made when a row is asked for, so thousands of images cost little until
// they scroll into view.
class DockerInventoryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        KindRole = Qt::UserRole + 1, // Kind
        DetailRole,                  // the group's subtitle, or the item's detail line
        ValueRole,                   // the item's size text; empty for a heading
        WarnRole,                    // the item carries a warning
        DotRole,                     // Dot, for a heading
    };
    enum class Kind { heading, item };
    enum class Dot { red, blue, grey };

    explicit DockerInventoryListModel(QObject *parent = nullptr);

    // Resets the rows when the inventory differs from the one shown; false when it is the same.
    bool setInventory(const DockerInventoryEntity &inventory);
    const DockerInventoryEntity &inventory() const { return inventory_; }
    int headingCount() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    enum class Entry { volumesHeading, imagesHeading, containersHeading, volume, image, container };
    struct Row {
        Entry entry;
        int index; // into the entity's list, for an item
    };

    QString title(const Row &row) const;
    QString detail(const Row &row) const;
    QString value(const Row &row) const;
    bool warns(const Row &row) const;

    DockerInventoryEntity inventory_;
    std::vector<Row> rows_;
};

// The inventory rows at their full height, for a page that scrolls as a whole: the list has
// no scroll bar of its own, and the wheel passes through to the page.
class DockerInventoryList : public QListView {
    Q_OBJECT
public:
    explicit DockerInventoryList(QWidget *parent = nullptr);

    // Rebuilds the rows only when the inventory changed.
    void setInventory(const DockerInventoryEntity &inventory);
    DockerInventoryListModel *inventoryModel() const { return model_; }

    static constexpr int kHeadingHeight = 34;
    static constexpr int kItemHeight = 42;

private:
    DockerInventoryListModel *model_;
};

} // namespace zazo
