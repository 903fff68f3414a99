#pragma once

#include "features/scanner/presentation/widgets/category_details_sheet.h"
#include "features/scanner/presentation/widgets/category_style.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace zazo {

class BlockingOverlay;
class CategoryCardGrid;
class Consumer;
class BatchProgressPanel;
class BatchReportView;
class FailureLine;
class ProviderContainer;
class RingChart;

// The overview's analysis of caches, logs and DerivedData by application: a ring of the
// categories' shares with the scanned total in its hole, one card per category, and from a
// card the category's sheet, whose "Clean" moves an application's entries to the Trash.
// While any removal runs, `covered` (the page's scrolling content) lies under an overlay.
class StorageAnalysisSection : public QWidget {
    Q_OBJECT
public:
    StorageAnalysisSection(ProviderContainer &container, QWidget *covered, QWidget *parent = nullptr);

    RingChart *chart() const { return chart_; }
    CategoryCardGrid *cards() const { return grid_; }
    QLabel *messageText() const { return message_; }
    // "Não foi possível remover N de M itens." after a clean that left entries behind.
    BatchReportView *report() const { return report_; }
    FailureLine *failureLine() const;
    CategoryDetailsSheet *sheet() const { return sheet_; }
    BlockingOverlay *overlay() const { return overlay_; }
    BatchProgressPanel *progressPanel() const { return progress_; }
    // Which of loading, message (error or empty) and figures the section shows.
    QWidget *currentBody() const;
    QWidget *figuresBody() const { return figures_; }

    // Opens the sheet of a present category (as a click on its card does).
    void openSheet(AppCategory category);
    // Cleans one application's entries into the Trash and scans the three folders again.
    void clean(const AppUsageEntity &app);

private:
    void render();
    void showSummary(const AnalysisSummary &summary);

    Consumer *consumer_;
    BatchReportView *report_;
    QStackedWidget *body_;
    QWidget *loading_;
    QLabel *message_;
    QWidget *figures_;
    RingChart *chart_;
    CategoryCardGrid *grid_;
    BlockingOverlay *overlay_;
    BatchProgressPanel *progress_;
    QPointer<CategoryDetailsSheet> sheet_;
    AnalysisSummary shown_;
    bool hasShown_ = false;
};

} // namespace zazo
