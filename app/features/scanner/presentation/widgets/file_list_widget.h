#pragma once

#include "features/scanner/domain/entities/scanner_item_entity.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QListView;
class QStackedLayout;

namespace zazo {

class ScannerItemModel;

// The entries of a category page: per row a folder or document symbol in the accent colour,
// the name over its path, the size and a small checkbox. Only the checkbox (or Space on the
// current row) toggles an entry; without an `onToggle` the checkboxes are disabled. Updates
// keep the rows, the scroll position and the focus: a new selection repaints changed rows.
class FileListWidget : public QWidget {
    Q_OBJECT
public:
    using ToggleAction = std::function<void(const QString &path)>;

    FileListWidget(const ScannerItemList &items, const QStringList &selected, ToggleAction onToggle,
                   QWidget *parent = nullptr);

    void setItems(const ScannerItemList &items);
    void setSelected(const QStringList &selected);
    void setOnToggle(ToggleAction onToggle);

    QListView *listView() const { return view_; }
    ScannerItemModel *model() const { return model_; }
    QLabel *emptyText() const { return empty_; }
    // Where row `row`'s checkbox is, in the list's viewport.
    QRect checkboxRect(int row) const;

    static constexpr int kRowHeight = 52;

private:
    void toggle(int row);
    void render();

    ScannerItemModel *model_;
    ToggleAction onToggle_;
    QStackedLayout *stack_;
    QLabel *empty_;
    QListView *view_;
};

} // namespace zazo
