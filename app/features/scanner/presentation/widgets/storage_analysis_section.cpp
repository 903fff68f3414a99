/*
 * Shows the storage analysis as one of three bodies in a stack: loading, a message, or the ring
 * chart with its category cards. Two watched providers, the analysis and the removal progress,
 * feed render(), which picks the body and drives the overlay. The summary last drawn is kept in
 * shown_; it decides whether the cards are rebuilt and supplies the sheet opened from a card. From
 * that sheet clean() selects one application's paths, starts their removal and puts the outcome in
 * the report above the body.
 */
#include "features/scanner/presentation/widgets/storage_analysis_section.h"

#include "core/format/size_text.h"
#include "core/state/consumer.h"
#include "features/scanner/domain/entities/removal_tally.h"
#include "features/scanner/presentation/pages/scanner_removal.h"
#include "features/scanner/presentation/providers/scanner_controller.h"
#include "features/scanner/presentation/providers/scanner_providers.h"
#include "features/scanner/presentation/providers/storage_analysis_provider.h"
#include "features/scanner/presentation/widgets/category_card.h"
#include "features/scanner/presentation/widgets/category_details_sheet.h"
#include "features/scanner/presentation/widgets/ring_chart.h"
#include "features/trash/presentation/widgets/empty_trash_confirmation.h"
#include "widgets/batch_progress_panel.h"
#include "widgets/batch_report_view.h"
#include "widgets/blocking_overlay.h"
#include "widgets/failure_line.h"
#include "widgets/widget_parts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zazo {

using namespace WidgetParts;

namespace {
// Categories are compared by position, so the same ones in another order count as a change. The
// applications are compared besides the totals because different ones can add up alike: 3 + 5 and
// 4 + 4 both give 8.
bool sameFigures(const AnalysisSummary &a, const AnalysisSummary &b) {
    if (a.grandTotal != b.grandTotal || a.categories.size() != b.categories.size()) return false;
    for (qsizetype i = 0; i < a.categories.size(); ++i) {
        const CategoryShare &x = a.categories.at(i);
        const CategoryShare &y = b.categories.at(i);
        if (x.category != y.category || x.total != y.total || x.apps != y.apps) return false;
    }
    return true;
}
} // namespace

StorageAnalysisSection::StorageAnalysisSection(ProviderContainer &container, QWidget *covered, QWidget *parent)
    : QWidget(parent), consumer_(new Consumer(this, container, [this] { render(); })) {
    setObjectName(QStringLiteral("storageAnalysisSection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Right under the analysis heading, above whatever the analysis shows.
    report_ = new BatchReportView;
    offerEmptyTrash(report_, container, PageLanguage::portuguese);
    report_->setContentsMargins(6, 0, 6, 0);
    column->addWidget(report_);
    body_ = new QStackedWidget;
    column->addWidget(body_);

    loading_ = loading(20);
    body_->addWidget(loading_);

    message_ = text({}, Tone::text(0.7));
    message_->setObjectName(QStringLiteral("analysisMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setContentsMargins(12, 24, 12, 24);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body_->addWidget(message_);

    figures_ = new QWidget;
    auto *figures = new QVBoxLayout(figures_);
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setSpacing(12);
    chart_ = new RingChart;
    auto *chartArea = new QWidget;
    chartArea->setFixedHeight(260);
    auto *chartRow = new QHBoxLayout(chartArea);
    chartRow->setContentsMargins(0, 0, 0, 0);
    chartRow->addWidget(chart_, 0, Qt::AlignCenter);
    figures->addWidget(chartArea);
    grid_ = new CategoryCardGrid(10);
    figures->addWidget(grid_);
    body_->addWidget(figures_);

    // Over the page's scrolling content only: the toolbar, the sidebar and the sheet stay free.
    overlay_ = new BlockingOverlay(covered, 0.5, 400);
    BatchProgressPanel::Look look;
    look.title = QStringLiteral("Cleaning...");
    look.stopText = QStringLiteral("Parar");
    progress_ = new BatchProgressPanel(look);
    connect(progress_, &BatchProgressPanel::stopRequested, this,
            [this] { consumer_->container().notifier(deleteProgressProvider).requestStop(); });
    overlay_->setPanelContent(progress_);

    // The first render comes last because it uses the loading, message, figures, overlay and
    // progress widgets built above.
    render();
}

QWidget *StorageAnalysisSection::currentBody() const { return body_->currentWidget(); }

FailureLine *StorageAnalysisSection::failureLine() const { return report_->failureLine(); }



// Serves both providers, so a progress step during a removal also goes through the analysis branch
// again; showSummary() keeps that cheap by returning early on equal figures.
void StorageAnalysisSection::render() {
    const AsyncValue<QList<AppUsageEntity>> analysis = consumer_->watch(storageAnalysisProvider);
    const BatchProgressState progress = consumer_->watch(deleteProgressProvider);

    analysis.when([&] { body_->setCurrentWidget(loading_); },
                  [&](const std::exception_ptr &error) {
                      message_->setText(QStringLiteral("Erro na análise: ") + failureText(error));
                      body_->setCurrentWidget(message_);
                  },
                  [&](const QList<AppUsageEntity> &apps) {
                      if (apps.isEmpty()) {
                          message_->setText(QStringLiteral("Nenhum dado de cache escaneado no momento.\n"
                                                           "Selecione uma categoria na barra lateral para limpar itens."));
                          body_->setCurrentWidget(message_);
                          // Leaves only this lambda: the progress and the overlay below are still
                          // updated.
                          return;
                      }
                      showSummary(summarizeAnalysis(apps));
                      body_->setCurrentWidget(figures_);
                  });

    // The panel gets its state before the overlay is switched, so it does not appear with the
    // figures of an earlier run.
    progress_->setProgress(progress);
    overlay_->setActive(progress.isRunning);
}

void StorageAnalysisSection::showSummary(const AnalysisSummary &summary) {
    // hasShown_ lets the first summary through even if it equals the default-constructed shown_.
    // Later equal ones stop here, so the cards are not replaced under the user while nothing has
    // changed.
    if (hasShown_ && sameFigures(summary, shown_)) return;
    shown_ = summary;
    hasShown_ = true;

    QList<RingChart::Section> sections;
    QList<CategoryCard *> cards;
    for (const CategoryShare &category : summary.categories) {
        sections.append({double(category.drawnValue()), categoryColor(category.category), shareText(category.share)});
        auto *card = new CategoryCard(category);
        // Copied because the click comes after the loop, when the reference `category` may no
        // longer be valid.
        const AppCategory which = category.category;
        connect(card, &CategoryCard::activated, this, [this, which] { openSheet(which); });
        cards.append(card);
    }
    chart_->setSections(sections);
    chart_->setCenterText(QStringLiteral("Total Escaneado"), SizeText::oneDecimal(summary.grandTotal));
    grid_->setCards(cards);
}

// Looks the category up in the figures last drawn, so the sheet agrees with the card that was
// clicked; a category that is not among them opens nothing.
void StorageAnalysisSection::openSheet(AppCategory category) {
    for (const CategoryShare &share : shown_.categories) {
        if (share.category != category) continue;
        // The earlier sheet is closed while sheet_ still points at it; after the next line nothing
        // here would reach it.
        if (sheet_) sheet_->close();
        sheet_ = new CategoryDetailsSheet(share, [this](const AppUsageEntity &app) { clean(app); }, window());
        // Closing then also deletes the sheet, and the QPointer sheet_ turns null by itself, which
        // the null checks here and in clean() rely on.
        sheet_->setAttribute(Qt::WA_DeleteOnClose);
        sheet_->present();
        return;
    }
}

void StorageAnalysisSection::clean(const AppUsageEntity &app) {
    const SelectionKey key = SelectionKey::application(app.name);
    QStringList paths;
    paths.reserve(app.items.size());
    for (const ScannerItemEntity &item : app.items) paths.append(item.path);
    consumer_->container().notifier(scannerControllerProvider).selectAll(key, paths);
    // Closing the sheet meanwhile does not stop the clean; at its end the sheet, if still
    // open, closes itself.
    QPointer<CategoryDetailsSheet> sheet = sheet_;
    // Takes away the result of an earlier clean, so it is not read as that of this one.
    report_->clear();
    // The callback holds its own copy of the sheet pointer: if another category's sheet has been
    // opened by then, sheet_ points at that one, and it stays open.
    startScannerRemoval(this, consumer_->container(), key, false, sizesByPath(app.items),
                        {&cacheItemsProvider, &logItemsProvider, &xcodeItemsProvider}, [this, sheet](const BatchReport &report) {
                            report_->setReport(report, RemovalTally::of(report).portugueseText(), PageLanguage::portuguese);
                            if (sheet) sheet->close();
                        });
}

} // namespace zazo
