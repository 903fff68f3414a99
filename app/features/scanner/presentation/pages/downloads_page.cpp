/*
 * Builds the Downloads page once and afterwards redraws it from shared state. The items, the
 * selection table and the removal progress live in providers; render() watches all three and
 * writes them into the widgets, while clicks go the other way, to the controller or into a
 * removal. The filter is the exception: it lives in the page's own proxy, so changing it runs
 * renderFilterState() directly and leaves providers and selection alone. The model must hold the
 * new items before rows are counted, which is why render() ends with the filter state.
 */
#include "features/scanner/presentation/pages/downloads_page.h"

#include "core/state/consumer.h"
#include "features/scanner/domain/entities/removal_tally.h"
#include "features/scanner/presentation/pages/scanner_removal.h"
#include "features/scanner/presentation/providers/scanner_controller.h"
#include "features/scanner/presentation/providers/scanner_providers.h"
#include "features/scanner/presentation/widgets/downloads_filter.h"
#include "features/scanner/presentation/widgets/downloads_list_view.h"
#include "features/scanner/presentation/widgets/scanner_item_model.h"
#include "features/trash/presentation/widgets/empty_trash_confirmation.h"
#include "widgets/batch_report_view.h"
#include "widgets/failure_line.h"
#include "widgets/page_toolbar.h"
#include "widgets/system_colors.h"
#include "widgets/tinted_panel.h"
#include "widgets/widget_parts.h"
#include "widgets/wrapping_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zazo {

using namespace WidgetParts;

namespace {
// Selections of all sections share one table; this key limits each read, toggle and clear on this
// page to the Downloads entry.
const SelectionKey kKey = SelectionKey::section(SectionId::downloads);
} // namespace

// The consumer gets render() as its callback before any widget exists, but the providers are first
// watched by the render() call at the end of the constructor, when everything it touches has been
// built.
DownloadsPage::DownloadsPage(ProviderContainer &container, QWidget *parent)
    : QWidget(parent), consumer_(new Consumer(this, container, [this] { render(); })) {
    setObjectName(QStringLiteral("downloadsPage"));
    toolbar_ = new PageToolbar(QStringLiteral("Downloads Cleaner"));
    QVBoxLayout *column = toolbar_->placeAtTopOf(*this);

    report_ = new BatchReportView;
    offerEmptyTrash(report_, container, PageLanguage::english);
    report_->setContentsMargins(16, 8, 16, 4);
    column->addWidget(report_);

    // Holds three bodies, of which render() shows one: the loading sign, a message, or the content
    // with filters, status bar and list.
    body_ = new QStackedWidget;
    loading_ = loading();
    body_->addWidget(loading_);
    // One label serves two cases, a failed scan and an empty folder, so render() sets its text
    // each time before showing it.
    stateText_ = text({}, Tone::text(0.6));
    stateText_->setObjectName(QStringLiteral("stateText"));
    stateText_->setAlignment(Qt::AlignCenter);
    stateText_->setWordWrap(true);
    stateText_->setContentsMargins(20, 20, 20, 20);
    stateText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body_->addWidget(stateText_);

    content_ = new QWidget;
    auto *contentColumn = new QVBoxLayout(content_);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(0);

    // Filters in one row that scrolls sideways when the page is narrow.
    auto *filterScroll = new QScrollArea;
    filterScroll->setObjectName(QStringLiteral("filterBar"));
    filterScroll->setFrameShape(QFrame::NoFrame);
    filterScroll->setWidgetResizable(true);
    // fitFilterBar() fixes the bar's height to fit the row, so there is nothing to scroll
    // vertically.
    filterScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    filterScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    filterScroll->setBackgroundRole(QPalette::Window);
    filterScroll->viewport()->setBackgroundRole(QPalette::Window);
    auto *filterRow = new QWidget;
    filterRow->setBackgroundRole(QPalette::Window);
    auto *filterLayout = new QHBoxLayout(filterRow);
    filterLayout->setContentsMargins(16, 10, 16, 10);
    filterLayout->setSpacing(8);
    const QList<DownloadsFilter> &filters = downloadsFilters();
    // The position i ties three things together: the entry in downloadsFilters(), the button in
    // filters_ and the index given to the proxy. Buttons must therefore be appended in table
    // order, without gaps.
    for (int i = 0; i < filters.size(); ++i) {
        QPushButton *button = pushButton(filters.at(i).label, ButtonSize::large);
        button->setObjectName(QStringLiteral("filterButton"));
        // A fixed size keeps the buttons from shrinking with the page, so a narrow page makes the
        // row scroll instead of squeezing the labels.
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setCheckable(true); // the chosen filter reads as checked to assistive technology
        connect(button, &QPushButton::clicked, this, [this, i] { setFilterIndex(i); });
        filterLayout->addWidget(button);
        filters_.append(button);
    }
    filterLayout->addStretch(1);
    filterScroll->setWidget(filterRow);
    filterBar_ = filterScroll;
    // Measures filterBar_ and the row inside it, so both must be set by now; resizeEvent() repeats
    // it for later widths.
    fitFilterBar();
    contentColumn->addWidget(filterScroll);

    shown_ = text({}, Tone::text(0.8));
    shown_->setObjectName(QStringLiteral("shownText"));
    // Wraps the count and both buttons in one widget, so that render() can hide or show them
    // together.
    selectionPart_ = new QWidget;
    auto *selection = new QHBoxLayout(selectionPart_);
    selection->setContentsMargins(0, 0, 0, 0);
    selection->setSpacing(10);
    selected_ = text({}, Tone::text(), QFont::Bold);
    selected_->setObjectName(QStringLiteral("selectedText"));
    selection->addWidget(selected_);
    cancel_ = pushButton(QStringLiteral("Cancel"));
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    selection->addWidget(cancel_);
    trash_ = pushButton(QStringLiteral("Move to Trash"), ButtonSize::regular, Tone::red(), Qt::white);
    trash_->setObjectName(QStringLiteral("trashButton"));
    selection->addWidget(trash_);
    // On a narrow page the selection's controls move under the count rather than being cut.
    statusBar_ = new WrappingBar(shown_, {selectionPart_}, 10, QMargins(16, 6, 16, 6));
    statusBar_->setObjectName(QStringLiteral("statusBar"));
    statusBar_->setAutoFillBackground(true);
    statusBar_->setBackgroundRole(QPalette::Window);
    contentColumn->addWidget(statusBar_);
    connect(cancel_, &QPushButton::clicked, this,
            [this] { consumer_->container().notifier(scannerControllerProvider).deselectAll(kKey); });
    connect(trash_, &QPushButton::clicked, this, [this] {
        // The result of an earlier removal goes away before the next one starts.
        report_->clear();
        const AsyncValue<ScannerItemList> items = consumer_->container().read(downloadsItemsProvider);
        // The sizes come from the list at hand when the button is pressed. With no list, the map
        // is simply empty and the removal still starts.
        const QHash<QString, qint64> sizes = items.hasValue() ? sizesByPath(items.value()) : QHash<QString, qint64>();
        // The fourth argument is the permanent flag, as in ScannerPage::removeSelected(); false
        // here means the Trash.
        startScannerRemoval(this, consumer_->container(), kKey, false, sizes, {&downloadsItemsProvider},
                            [this](const BatchReport &report) {
                                report_->setReport(report, RemovalTally::of(report).englishText(), PageLanguage::english);
                            });
    });

    divider_ = new TintedPanel(Tone::grey(0.3));
    divider_->setObjectName(QStringLiteral("divider"));
    divider_->setFixedHeight(1);
    contentColumn->addWidget(divider_);

    listArea_ = new QStackedWidget;
    // The model and the proxy belong to the page and must exist before the list view, which is
    // built on them.
    model_ = new ScannerItemModel(this);
    proxy_ = new DownloadsFilterProxy(this);
    // A row click changes only the shared selection table. The tick comes back to the model
    // through render() and setSelected(), so table and list can't drift apart.
    list_ = new DownloadsListView(model_, proxy_, [this](const QString &path) {
        consumer_->container().notifier(scannerControllerProvider).toggleSelection(kKey, path);
    });
    listArea_->addWidget(list_);
    noneInCategory_ = text(QStringLiteral("No items in this category"), Tone::text(0.6));
    noneInCategory_->setObjectName(QStringLiteral("noneInCategoryText"));
    noneInCategory_->setAlignment(Qt::AlignCenter);
    listArea_->addWidget(noneInCategory_);
    contentColumn->addWidget(listArea_, 1);
    body_->addWidget(content_);
    column->addWidget(body_, 1);

    renderFilterState();
    render();
}

int DownloadsPage::filterIndex() const { return proxy_->filterIndex(); }

void DownloadsPage::setFilterIndex(int index) {
    // An index without a button is ignored: with five filters, -1 and 5 leave the current one in
    // place.
    if (index < 0 || index >= filters_.size()) return;
    proxy_->setFilterIndex(index);
    // No provider changes with the filter, so render() isn't triggered and the buttons, count and
    // list area are updated here.
    renderFilterState();
}

void DownloadsPage::fitFilterBar() {
    // Room for the scroll bar only while the buttons are wider than the page.
    const int row = filterBar_->widget()->sizeHint().height();
    // With buttons 700 wide, a page 600 wide adds the scroll bar's height to the row's, and a page
    // 800 wide does not. Without the addition the scroll bar would take its space from the
    // buttons.
    const bool scrolls = filterBar_->widget()->sizeHint().width() > filterBar_->width();
    filterBar_->setFixedHeight(row + (scrolls ? filterBar_->horizontalScrollBar()->sizeHint().height() : 0));
}

void DownloadsPage::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    fitFilterBar();
}

QWidget *DownloadsPage::currentBody() const { return body_->currentWidget(); }

FailureLine *DownloadsPage::failureLine() const { return report_->failureLine(); }



void DownloadsPage::render() {
    const AsyncValue<ScannerItemList> items = consumer_->watch(downloadsItemsProvider);
    const SelectionTable table = consumer_->watch(scannerControllerProvider);
    const BatchProgressState progress = consumer_->watch(deleteProgressProvider);
    // Taken before keepOnly() below, so paths that have vanished still count in this pass; they go
    // in the render that follows the smaller table.
    const QStringList selected = table.value(kKey);

    items.when([&] { body_->setCurrentWidget(loading_); },
               [&](const std::exception_ptr &error) {
                   stateText_->setText(QStringLiteral("Error: ") + failureText(error));
                   body_->setCurrentWidget(stateText_);
               },
               [&](const ScannerItemList &list) {
                   model_->setItems(list);
                   // Hidden by the filter is still listed: only what vanished leaves the selection.
                   if (items.isData() && !selected.isEmpty())
                       consumer_->container().notifier(scannerControllerProvider).keepOnly(kKey, pathsOf(list));
                   if (list.isEmpty()) {
                       stateText_->setText(QStringLiteral("Downloads folder is empty (or safe!)"));
                       body_->setCurrentWidget(stateText_);
                   } else {
                       body_->setCurrentWidget(content_);
                   }
               });
    // Runs in every state, and after setItems(), so the ticks are applied to the items just set.
    model_->setSelected(selected);

    // Every selected path counts, also those the filter hides.
    selectionPart_->setVisible(!selected.isEmpty());
    selected_->setText(QString::number(selected.size()) + QStringLiteral(" selected"));
    // The progress is shared with the scanner pages, so a removal reported there disables this
    // button too, whichever page started it.
    trash_->setEnabled(!progress.isRunning);
    // A rescan after a removal keeps the old list on screen: the toolbar shows it is under way.
    toolbar_->setWorking(items.isLoading() && items.isRefreshing());
    // New items can change how many rows pass the filter, so the count and the empty message are
    // worked out again.
    renderFilterState();
}

void DownloadsPage::renderFilterState() {
    const int index = proxy_->filterIndex();
    for (int i = 0; i < filters_.size(); ++i) {
        QPushButton *button = filters_.at(i);
        const bool chosen = i == index;
        // A click on a checkable button flips it by itself, so clicking the chosen filter again
        // would uncheck it; setting the state each time, before the skip below, puts it back.
        button->setChecked(chosen);
        // Fills are set again only on buttons whose state changed: going from filter 0 to 2
        // touches those two. The isValid() test matters on the first pass, when a missing property
        // would read as false and the unchosen buttons would never get their fill.
        if (button->property("chosen").isValid() && button->property("chosen").toBool() == chosen) continue;
        button->setProperty("chosen", chosen);
        setButtonFill(*button, chosen ? Tone::accent() : Tone::none(), Qt::white);
    }
    // Counts rows after filtering: 40 entries of which 12 match give "12 items shown". At zero the
    // message replaces the list, while the filters stay in reach.
    const int shown = proxy_->rowCount();
    shown_->setText(QString::number(shown) + QStringLiteral(" items shown"));
    listArea_->setCurrentWidget(shown == 0 ? static_cast<QWidget *>(noneInCategory_) : list_);
}

} // namespace zazo
