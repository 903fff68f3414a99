#pragma once

#include <QListView>

#include <functional>

namespace zazo {

class DownloadsFilterProxy;
class ScannerItemModel;

// The Downloads rows: a click anywhere on a row (or Space on the current one) toggles it.
// A ticked row has an accent tint and a filled check circle; then the kind symbol, the
// name on one cut line and the dimmed size, with thin dividers between the rows.
class DownloadsListView : public QListView {
    Q_OBJECT
public:
    using ToggleAction = std::function<void(const QString &path)>;

    DownloadsListView(ScannerItemModel *model, DownloadsFilterProxy *proxy, ToggleAction onToggle,
                      QWidget *parent = nullptr);

    static constexpr int kRowHeight = 40;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void toggle(const QModelIndex &index);

    ToggleAction onToggle_;
};

} // namespace zazo
