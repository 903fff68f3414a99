#pragma once

#include "features/scanner/domain/entities/scanner_item_entity.h"
#include "features/scanner/presentation/providers/selection_key.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace zazo {

class BlockingOverlay;
class Consumer;
class BatchProgressPanel;
class ElidedLabel;
class BatchReportView;
class FailureLine;
class FileListWidget;
class PageToolbar;
class ProviderContainer;

// A category section (user caches, user logs, Xcode's DerivedData): the folder's entries
// with their sizes, ticked entries moved to the Trash or deleted. `title` names the page and
// keys its selection; everything shown comes from the item holder of `type`, the selection
// table and the removal progress.
class ScannerPage : public QWidget {
    Q_OBJECT
public:
    ScannerPage(ProviderContainer &container, QString title, ScannerType type, QWidget *parent = nullptr);

    QString title() const { return title_; }
    ScannerType type() const { return type_; }
    // Where the page keeps its selection: under its section.
    const SelectionKey &selectionKey() const { return key_; }

    PageToolbar *toolbar() const { return toolbar_; }
    QAction *selectAllAction() const { return selectAll_; }
    QAction *refreshAction() const { return refresh_; }
    QWidget *actionBar() const { return actionBar_; }
    ElidedLabel *selectionSummary() const { return summary_; }
    QPushButton *deleteButton() const { return delete_; }
    QPushButton *trashButton() const { return trash_; }
    FileListWidget *fileList() const { return list_; }
    QLabel *errorText() const { return error_; }
    // "Could not remove N of M items." after a removal that left entries behind.
    BatchReportView *report() const { return report_; }
    FailureLine *failureLine() const;
    BlockingOverlay *overlay() const { return overlay_; }
    BatchProgressPanel *progressPanel() const { return progress_; }
    // Which of loading, error and list the body shows.
    QWidget *currentBody() const;

private:
    void render();
    void pressSelectAll();
    void removeSelected(bool permanent);

    Consumer *consumer_;
    QString title_;
    ScannerType type_;
    // The page's selection, under its section.
    SelectionKey key_;
    PageToolbar *toolbar_;
    QAction *selectAll_;
    QAction *refresh_;
    BatchReportView *report_;
    QWidget *actionBar_;
    ElidedLabel *summary_;
    QPushButton *delete_;
    QPushButton *trash_;
    QStackedWidget *body_;
    QWidget *loading_;
    QLabel *error_;
    FileListWidget *list_;
    BlockingOverlay *overlay_;
    BatchProgressPanel *progress_;
};

} // namespace zazo
