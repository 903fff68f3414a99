/*
 * Lists the entries of one scanner type and removes the ticked ones, to the Trash or permanently.
 * The type picks both the items provider and the key in the shared selection table, so one class
 * serves several sections without mixing their ticks. Buttons and rows change only the providers
 * or start a removal; render() watches items, selection and progress and redraws the page from
 * them. While a removal runs, it turns off the controls and lays a progress panel over the page.
 */
#include "features/scanner/presentation/pages/scanner_page.h"

#include "core/format/size_text.h"
#include "core/state/consumer.h"
#include "features/scanner/domain/entities/removal_tally.h"
#include "features/scanner/presentation/pages/scanner_removal.h"
#include "features/scanner/presentation/providers/scanner_controller.h"
#include "features/scanner/presentation/providers/scanner_providers.h"
#include "features/scanner/presentation/widgets/file_list_widget.h"
#include "features/trash/presentation/widgets/empty_trash_confirmation.h"
#include "widgets/batch_progress_panel.h"
#include "widgets/batch_report_view.h"
#include "widgets/blocking_overlay.h"
#include "widgets/elided_label.h"
#include "widgets/failure_line.h"
#include "widgets/material_icon.h"
#include "widgets/page_toolbar.h"
#include "widgets/system_colors.h"
#include "widgets/widget_parts.h"
#include "widgets/wrapping_bar.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zazo {

using namespace WidgetParts;

namespace {
// Chooses the entry of the selection table that holds this type's ticks; two types mapped to one
// section would share them.
SectionId sectionOf(ScannerType type) {
    switch (type) {
    case ScannerType::cache: return SectionId::userCaches;
    case ScannerType::logs: return SectionId::userLogs;
    case ScannerType::xcode: return SectionId::xcode;
    }
    // Reached only by a value outside the cases above. Leaving out a default case lets the
    // compiler warn when a new type has no section.
    return SectionId::userCaches;
}
} // namespace

ScannerPage::ScannerPage(ProviderContainer &container, QString title, ScannerType type, QWidget *parent)
    : QWidget(parent), consumer_(new Consumer(this, container, [this] { render(); })), title_(std::move(title)),
      type_(type), key_(SelectionKey::section(sectionOf(type))) {
    setObjectName(QStringLiteral("scannerPage"));
    // The title parameter was moved from in the initializer list, so title_ is the one to read
    // from here on.
    toolbar_ = new PageToolbar(title_);
    QVBoxLayout *column = toolbar_->placeAtTopOf(*this);
    selectAll_ = toolbar_->addAction(MaterialIcon::checkBoxOutlineBlank, QStringLiteral("Select All"),
                                     QStringLiteral("Select All"));
    refresh_ = toolbar_->addAction(MaterialIcon::refresh, QStringLiteral("Refresh"), QStringLiteral("Refresh"));
    connect(selectAll_, &QAction::triggered, this, &ScannerPage::pressSelectAll);
    // The scan isn't run from here: invalidating the provider is enough, since render() watches it
    // and follows its new state. The old report goes because it speaks of the earlier list.
    connect(refresh_, &QAction::triggered, this, [this] {
        report_->clear();
        consumer_->container().invalidate(itemsProviderFor(type_));
    });

    report_ = new BatchReportView;
    offerEmptyTrash(report_, container, PageLanguage::english);
    report_->setContentsMargins(20, 8, 16, 8);
    column->addWidget(report_);

    summary_ = elidedText({}, Tone::text(), QFont::DemiBold);
    summary_->setObjectName(QStringLiteral("selectionSummary"));
    delete_ = pushButton(QStringLiteral("Delete Permanently"), ButtonSize::large, Tone::red(), Qt::white);
    delete_->setObjectName(QStringLiteral("deleteButton"));
    trash_ = pushButton(QStringLiteral("Move to Trash"), ButtonSize::large, Tone::accent(), Qt::white);
    trash_->setObjectName(QStringLiteral("trashButton"));
    connect(delete_, &QPushButton::clicked, this, [this] { removeSelected(true); });
    connect(trash_, &QPushButton::clicked, this, [this] { removeSelected(false); });
    // On a narrow page the buttons move under the summary rather than being cut.
    actionBar_ = new WrappingBar(summary_, {delete_, trash_}, 10, QMargins(20, 8, 16, 8));
    actionBar_->setObjectName(QStringLiteral("actionBar"));
    column->addWidget(actionBar_);

    body_ = new QStackedWidget;
    loading_ = loading();
    body_->addWidget(loading_);
    error_ = bodyErrorText();
    body_->addWidget(error_);
    // Starts out empty; render() supplies the items, the ticks and the toggle handler.
    list_ = new FileListWidget({}, {}, {});
    body_->addWidget(list_);
    column->addWidget(body_, 1);

    overlay_ = new BlockingOverlay(this, 0.5, 400);
    BatchProgressPanel::Look look;
    look.title = QStringLiteral("Processing Items...");
    look.count = BatchProgressPanel::Count::processed;
    look.countSuffix = QStringLiteral(" items");
    progress_ = new BatchProgressPanel(look);
    // Only asks for a stop. The overlay stays until the progress state says that the run has
    // ended.
    connect(progress_, &BatchProgressPanel::stopRequested, this,
            [this] { consumer_->container().notifier(deleteProgressProvider).requestStop(); });
    overlay_->setPanelContent(progress_);

    // Comes last because it touches the widgets built above, and its watch() calls are what bring
    // the later redraws.
    render();
}

QWidget *ScannerPage::currentBody() const { return body_->currentWidget(); }

FailureLine *ScannerPage::failureLine() const { return report_->failureLine(); }



void ScannerPage::render() {
    const FutureProvider<ScannerItemList> &holder = itemsProviderFor(type_);
    const AsyncValue<ScannerItemList> items = consumer_->watch(holder);
    const SelectionTable table = consumer_->watch(scannerControllerProvider);
    const BatchProgressState progress = consumer_->watch(deleteProgressProvider);
    const QStringList selected = table.value(key_);
    const bool deleting = progress.isRunning;

    // Publishes a smaller table when something vanished; this page then draws again.
    if (items.isData() && !selected.isEmpty())
        consumer_->container().notifier(scannerControllerProvider).keepOnly(key_, pathsOf(items.value()));

    // Reduces the three states to a pointer that is null when there is no list to show. It points
    // into items, which must outlive its use.
    const ScannerItemList *shown =
        items.when([]() -> const ScannerItemList * { return nullptr; },
                   [](const std::exception_ptr &) -> const ScannerItemList * { return nullptr; },
                   [](const ScannerItemList &list) { return &list; });

    // A count comparison; the selection holds listed paths only.
    const bool allSelected = shown && !shown->isEmpty() && selected.size() == shown->size();
    // With 12 entries listed, 12 ticks show the checked box and "Deselect All", 11 show "Select
    // All". An empty list is ruled out first, as 0 ticks would match 0 entries.
    PageToolbar::setGlyph(*selectAll_, allSelected ? MaterialIcon::checkBox : MaterialIcon::checkBoxOutlineBlank);
    selectAll_->setToolTip(allSelected ? QStringLiteral("Deselect All") : QStringLiteral("Select All"));
    selectAll_->setEnabled(!deleting);
    refresh_->setEnabled(!deleting);
    toolbar_->setWorking(items.isLoading() && items.isRefreshing());

    actionBar_->setVisible(!selected.isEmpty());
    if (!selected.isEmpty()) {
        // The selection holds paths only, so the sizes are looked up in the list; without a list
        // the sum stays 0 while the count is still shown. The set avoids searching the selection
        // for each entry: 2000 entries with 500 ticks take 2000 lookups instead of up to a million
        // comparisons.
        qint64 sum = 0;
        if (shown) {
            const QSet<QString> chosen(selected.begin(), selected.end());
            for (const ScannerItemEntity &item : *shown)
                if (chosen.contains(item.path)) sum += item.size;
        }
        summary_->setText(QString::number(selected.size()) + QStringLiteral(" items selected (")
                          + SizeText::oneDecimal(sum) + QLatin1Char(')'));
    }
    // This progress is shared between pages, so a removal started in another section also locks
    // the buttons here.
    delete_->setEnabled(!deleting);
    trash_->setEnabled(!deleting);

    items.when([&] { body_->setCurrentWidget(loading_); },
               [&](const std::exception_ptr &error) {
                   error_->setText(QStringLiteral("Error: ") + failureText(error));
                   body_->setCurrentWidget(error_);
               },
               [&](const ScannerItemList &list) {
                   list_->setItems(list);
                   list_->setSelected(selected);
                   // An empty handler keeps row clicks from changing the selection during a
                   // removal. The handler is set again on each pass, so it returns once the run is
                   // over.
                   if (deleting) list_->setOnToggle({});
                   else
                       list_->setOnToggle([this](const QString &path) {
                           consumer_->container().notifier(scannerControllerProvider).toggleSelection(key_, path);
                       });
                   body_->setCurrentWidget(list_);
               });

    // The panel gets its figures before the overlay comes up, so it doesn't open on those of an
    // earlier run.
    progress_->setProgress(progress);
    overlay_->setActive(deleting);
}

// Reads the current state from the container instead of relying on what the last render() saw.
// While loading, after a failure or with an empty list, it does nothing.
void ScannerPage::pressSelectAll() {
    const AsyncValue<ScannerItemList> items = consumer_->container().read(itemsProviderFor(type_));
    const ScannerItemList *shown =
        items.when([]() -> const ScannerItemList * { return nullptr; },
                   [](const std::exception_ptr &) -> const ScannerItemList * { return nullptr; },
                   [](const ScannerItemList &list) { return &list; });
    if (!shown || shown->isEmpty()) return;
    ScannerController &controller = consumer_->container().notifier(scannerControllerProvider);
    // The same count test as in render(), so the button does what its tooltip says: with 10
    // entries, 10 ticks are cleared, while 3 ticks become 10.
    if (controller.state().value(key_).size() == shown->size()) {
        controller.deselectAll(key_);
        return;
    }
    QStringList paths;
    paths.reserve(shown->size());
    for (const ScannerItemEntity &item : *shown) paths.append(item.path);
    controller.selectAll(key_, paths);
}

// Serves both buttons: delete_ passes true, trash_ passes false. What is removed comes from the
// selection under key_, not from an argument.
void ScannerPage::removeSelected(bool permanent) {
    report_->clear();
    const AsyncValue<ScannerItemList> items = consumer_->container().read(itemsProviderFor(type_));
    // Without a list the map stays empty and the removal starts all the same.
    const QHash<QString, qint64> sizes = items.hasValue() ? sizesByPath(items.value()) : QHash<QString, qint64>();
    // Passes the address of the provider render() watches for this type, not a copy of its items.
    startScannerRemoval(this, consumer_->container(), key_, permanent, sizes, {&itemsProviderFor(type_)},
                        [this](const BatchReport &report) {
                            report_->setReport(report, RemovalTally::of(report).englishText(), PageLanguage::english);
                        });
}

} // namespace zazo
