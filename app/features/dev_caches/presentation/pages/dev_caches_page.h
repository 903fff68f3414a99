#pragma once

#include "features/dev_caches/domain/entities/dev_cache_clean_target.h"
#include "features/dev_caches/presentation/widgets/dev_cache_row.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QAction;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace zazo {

class BlockingOverlay;
class Consumer;
class BatchProgressPanel;
class BatchReportView;
class FailureLine;
class PageToolbar;
class ProviderContainer;

// Xcode's leftovers and the package managers' caches: the caches present, grouped by tool
// family and largest first in each group (paths below HOME read "~/..."), each measured by a
// walk of its own; ticked rows are cleaned by the tool's own command or moved to the Trash,
// after a confirmation that says what each one costs.
class DevCachesPage : public QWidget {
    Q_OBJECT
public:
    explicit DevCachesPage(ProviderContainer &container, QWidget *parent = nullptr);

    PageToolbar *toolbar() const { return toolbar_; }
    QAction *refreshAction() const { return refresh_; }
    QLabel *summaryText() const { return summary_; }
    QPushButton *cleanButton() const { return clean_; }
    BatchReportView *report() const { return report_; }
    FailureLine *failureLine() const;
    QLabel *skippedText() const { return skipped_; }
    BlockingOverlay *overlay() const { return overlay_; }
    BatchProgressPanel *progressPanel() const { return progress_; }
    QWidget *currentBody() const;
    QWidget *listBody() const { return list_; }
    // The rows and group headings, top to bottom, as shown.
    QList<DevCacheRow *> rows() const { return rows_; }
    QStringList groupHeadings() const;
    QLabel *simulatorDevicesError() const { return simulatorError_; }

    // What "Clean Selected" would clean now, in row order: ticked rows that are listed, an
    // entry left out when its cache is ticked.
    QList<DevCacheCleanTarget> cleanPlan() const { return plan_; }

private:
    // One line of the list, top to bottom: a group heading, the simulator devices' error (in
    // the Xcode group) or a row, by its index.
    struct ListLine {
        enum class Kind { heading, simulatorError, row };
        Kind kind;
        QString text; // the heading or the error
        int row = -1;
    };

    void render();
    void refresh();
    void confirmClean();
    void rebuildRows(const QList<DevCacheRowData> &rows, const QList<ListLine> &lines);

    Consumer *consumer_ = nullptr;
    PageToolbar *toolbar_ = nullptr;
    QAction *refresh_ = nullptr;
    QLabel *summary_ = nullptr;
    BatchReportView *report_ = nullptr;
    QLabel *skipped_ = nullptr;
    QWidget *actionBar_ = nullptr;
    QPushButton *clean_ = nullptr;
    QStackedWidget *body_ = nullptr;
    QWidget *loading_ = nullptr;
    QLabel *error_ = nullptr;
    QWidget *list_ = nullptr;
    QVBoxLayout *listColumn_ = nullptr;
    QPointer<QWidget> listContent_;
    QList<DevCacheRow *> rows_;
    QList<QLabel *> headings_;
    QLabel *simulatorError_ = nullptr;
    QStringList shape_; // what the rows were built for: keys, headings and the error line
    QList<DevCacheCleanTarget> plan_;
    BlockingOverlay *overlay_ = nullptr;
    BatchProgressPanel *progress_ = nullptr;
};

} // namespace zazo
