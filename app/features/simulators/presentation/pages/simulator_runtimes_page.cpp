/*
 * Draws the runtimes page from three watched providers (list, selection and removal progress) and
 * from lastRemoval_, the report of the latest run. The consumer is given render() as its callback,
 * and render() brings the toolbar, the poll timer, the content area and the overlay up to date. It
 * rebuilds the content only when its inputs differ from those kept in shown_. Clicks change a
 * provider or lastRemoval_; since the latter is a plain member, code that sets it calls render()
 * itself. Reloading the list means invalidating its provider, from the timer or from refresh().
 */
#include "features/simulators/presentation/pages/simulator_runtimes_page.h"

#include "core/format/size_text.h"
#include "core/state/consumer.h"
#include "core/wait_schedule.h"
#include "features/simulators/presentation/providers/selected_simulator_runtimes_notifier.h"
#include "features/simulators/presentation/providers/simulator_providers.h"
#include "features/simulators/presentation/providers/simulator_runtime_actions.h"
#include "features/simulators/presentation/widgets/simulator_runtime_row.h"
#include "features/simulators/presentation/widgets/simulator_runtimes_summary_card.h"
#include "widgets/alert_dialog.h"
#include "widgets/badge.h"
#include "widgets/batch_progress_panel.h"
#include "widgets/batch_report_view.h"
#include "widgets/blocking_overlay.h"
#include "widgets/card_frame.h"
#include "widgets/material_icon.h"
#include "widgets/page_toolbar.h"
#include "widgets/system_colors.h"
#include "widgets/widget_parts.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <chrono>

namespace zazo {
namespace {

constexpr double kOverlayOpacity = 0.55;
constexpr int kPanelMaxWidth = 360;

bool anyDeleting(const SimulatorRuntimeList &runtimes) {
    return std::any_of(runtimes.cbegin(), runtimes.cend(), [](const SimulatorRuntimeEntity &r) { return r.isDeleting(); });
}

} // namespace

// The inputs of the content area as last built: an unchanged list is not rebuilt when
// only the toolbar or the progress changes, or when a reload brings the same list back.
struct SimulatorRuntimesPage::Shown {
    AsyncValue<SimulatorRuntimeList>::Kind kind;
    std::optional<SimulatorRuntimeList> runtimes;
    QString failure;
    QSet<QString> selection;
    // Compared as well because the list column shows this report: a new report has to rebuild it
    // even when the list is the same.
    BatchReport removal;

    bool operator==(const Shown &) const = default;
};

SimulatorRuntimesPage::SimulatorRuntimesPage(ProviderContainer &container, QWidget *parent)
    : QWidget(parent), consumer_(new Consumer(this, container, [this] { render(); })), contentLayout_(nullptr),
      toolbar_(new PageToolbar(QStringLiteral("Runtimes do Simulador iOS"))),
      refreshAction_(toolbar_->addAction(MaterialIcon::refresh, QStringLiteral("Atualizar"),
                                         QStringLiteral("Recarregar Runtimes"))),
      selectAllAction_(toolbar_->addAction(MaterialIcon::checkBoxOutlineBlank, QStringLiteral("Selecionar Todos"),
                                           QStringLiteral("Selecionar Todos"))),
      overlay_(nullptr), panel_(nullptr) {
    setObjectName(QStringLiteral("simulatorRuntimesPage"));
    // Single shot: render() arms it again for each settled list that still has a deleting runtime,
    // so a slow listing cannot make reloads pile up.
    pollTimer_.setSingleShot(true);
    pollTimer_.setInterval(container.read(waitScheduleProvider).runtimesPoll);
    connect(&pollTimer_, &QTimer::timeout, this, [this] { consumer_->container().invalidate(simulatorRuntimesProvider); });

    refreshAction_->setObjectName(QStringLiteral("refreshAction"));
    connect(refreshAction_, &QAction::triggered, this, &SimulatorRuntimesPage::refresh);
    selectAllAction_->setObjectName(QStringLiteral("selectAllAction"));
    connect(selectAllAction_, &QAction::triggered, this, &SimulatorRuntimesPage::toggleAll);

    QVBoxLayout *page = toolbar_->placeAtTopOf(*this);
    auto *body = new QWidget;
    contentLayout_ = new QVBoxLayout(body);
    contentLayout_->setContentsMargins(0, 0, 0, 0);
    // The stretch factor gives the body all the height that the toolbar leaves.
    page->addWidget(body, 1);

    // Over the whole page, toolbar included: nothing can start a second run meanwhile.
    overlay_ = new BlockingOverlay(this, kOverlayOpacity, kPanelMaxWidth);
    overlay_->setObjectName(QStringLiteral("deleteOverlay"));
    BatchProgressPanel::Look look;
    look.title = QStringLiteral("Removendo Runtime do Simulador...");
    look.titleGrowth = 1;
    look.circle = true;
    look.nameLine = true;
    look.barHeight = 6;
    look.count = BatchProgressPanel::Count::position;
    look.countJoin = QStringLiteral(" de ");
    look.percent = false;
    look.stopText = QStringLiteral("Parar");
    panel_ = new BatchProgressPanel(look);
    // This only asks for a stop. The overlay stays up until the progress state says that the run
    // is over.
    connect(panel_, &BatchProgressPanel::stopRequested, this,
            [this] { consumer_->container().notifier(simulatorDeleteProgressProvider).requestStop(); });
    overlay_->setPanelContent(panel_);
    // Has to come last: render() dereferences panel_ and overlay_ and fills contentLayout_, all of
    // which start out null.
    render();
}

SimulatorRuntimesPage::~SimulatorRuntimesPage() = default;


// Looked up at the moment of a click and handed to confirmDelete, whose accepted handler keeps the
// shared pointer while the dialog is open.
std::shared_ptr<SimulatorRuntimeActions> SimulatorRuntimesPage::actions() const {
    return consumer_->container().read(simulatorRuntimeActionsProvider);
}

void SimulatorRuntimesPage::render() {
    const AsyncValue<SimulatorRuntimeList> runtimes = consumer_->watch(simulatorRuntimesProvider);
    const QSet<QString> selection = consumer_->watch(selectedSimulatorRuntimesProvider);
    const BatchProgressState progress = consumer_->watch(simulatorDeleteProgressProvider);

    // During a reload this can still be the previous list, so the toolbar does not lose its state
    // while the tool runs.
    const std::optional<SimulatorRuntimeList> &list = runtimes.valueOrNull();
    // With three deletable runtimes, one of them in state "Deleting", this comes to 2; two ticked
    // identifiers then make the toolbar offer to untick everything.
    qsizetype selectable = 0;
    if (list)
        for (const SimulatorRuntimeEntity &runtime : *list) selectable += runtime.isSelectable() ? 1 : 0;
    // Counts identifiers, not listed runtimes: a stale identifier still counts here.
    const bool allSelected = list && !list->isEmpty() && selection.size() == selectable;
    // A reload that polling started is no news; the user's own refresh is shown.
    renderToolbar(progress.isRunning, allSelected, runtimes.isRefreshing() && !(list && anyDeleting(*list)));

    // Polling follows settled lists only: during a reload the previous list is still shown,
    // and counting the next two seconds from there would cut short any listing slower than that.
    if (runtimes.isData()) checkAndSchedulePolling(runtimes.value());

    // The data and error branches of when() overwrite kind, so what is compared is the view to be
    // shown and not the reload state behind it. The loading branch leaves the initial value as it
    // is.
    Shown next{runtimes.kind(), std::nullopt, QString(), selection, lastRemoval_};
    runtimes.when([] {},
                  [&](const std::exception_ptr &error) {
                      next.kind = AsyncValue<SimulatorRuntimeList>::Kind::error;
                      next.failure = failureText(error);
                  },
                  [&](const SimulatorRuntimeList &value) {
                      next.kind = AsyncValue<SimulatorRuntimeList>::Kind::data;
                      next.runtimes = value;
                  });
    // The loading and error views show no ticks, so a changed selection must not rebuild them.
    if (next.kind != AsyncValue<SimulatorRuntimeList>::Kind::data) next.selection.clear();
    // shown_ is null on the first render, which forces the initial build. After that the
    // comparison is by value: a reloaded list that is equal field by field leaves the widgets
    // alone.
    if (!shown_ || !(*shown_ == next)) {
        shown_ = std::make_unique<Shown>(next);
        switch (next.kind) {
        case AsyncValue<SimulatorRuntimeList>::Kind::loading: showContent(buildLoading(), false); break;
        case AsyncValue<SimulatorRuntimeList>::Kind::error: showContent(buildError(next.failure), false); break;
        case AsyncValue<SimulatorRuntimeList>::Kind::data:
            if (next.runtimes->isEmpty()) showContent(buildEmpty(), false);
            else showContent(buildList(*next.runtimes, selection, lastRemoval_), true);
            break;
        }
    }

    // Kept outside the comparison above: progress changes during a run and must reach the panel
    // without rebuilding the list.
    panel_->setProgress(progress);
    overlay_->setActive(progress.isRunning);
}

// allSelected changes only how the select-all action looks; toggleAll makes its own comparison
// when the action is clicked.
void SimulatorRuntimesPage::renderToolbar(bool busy, bool allSelected, bool reloading) {
    // Enabled by the run alone, not by reloads: polling would make them flicker.
    refreshAction_->setEnabled(!busy);
    selectAllAction_->setEnabled(!busy);
    selectAllAction_->setToolTip(allSelected ? QStringLiteral("Desmarcar Todos") : QStringLiteral("Selecionar Todos"));
    selectAllAction_->setData(allSelected);
    PageToolbar::setGlyph(*selectAllAction_, allSelected ? MaterialIcon::checkBox : MaterialIcon::checkBoxOutlineBlank);
    toolbar_->setWorking(reloading);
}

void SimulatorRuntimesPage::checkAndSchedulePolling(const SimulatorRuntimeList &runtimes) {
    // Nothing is being deleted any more, so a reload still pending from an earlier list is
    // cancelled too.
    if (!anyDeleting(runtimes)) {
        pollTimer_.stop();
        return;
    }
    // A timer already running is left to run out. Restarting it here would push the reload back
    // each time a tick or a progress step renders the page.
    if (!pollTimer_.isActive()) pollTimer_.start();
}

// Puts `next` into the content area. With `scrolling` set it goes inside a scroll area, and if
// that area is already on display only its inner widget is swapped; in the other cases the whole
// content is replaced.
void SimulatorRuntimesPage::showContent(QWidget *next, bool scrolling) {
    // A non-null scroll_ does not prove that the area is on display. content_ must be the same
    // widget, or the rows could go into an area that another view has replaced.
    if (scrolling && scroll_ && content_ == scroll_) {
        // The same scrolling column with new rows: the reader keeps their place.
        const int position = scroll_->verticalScrollBar()->value();
        // setWidget alone would delete the old column at once. The click that led here may come
        // from a row or card inside that column, whose signal is still being delivered, so the
        // column is taken out first and deleted later.
        if (QWidget *old = scroll_->takeWidget()) old->deleteLater();
        scroll_->setWidget(next);
        // The scroll bar clamps values to its range, so the new column needs its size before the
        // position is restored. If the list got shorter, the view ends at the new bottom.
        next->adjustSize();
        scroll_->verticalScrollBar()->setValue(position);
        return;
    }
    QWidget *shown = next;
    if (scrolling) {
        auto *scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("runtimesScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        // The column follows the viewport's width, which is why the horizontal bar can be off, and
        // fills its height when there are few rows.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setWidget(next);
        scroll_ = scroll;
        shown = scroll;
    }
    WidgetParts::replaceContent(*contentLayout_, content_, shown);
}

QWidget *SimulatorRuntimesPage::buildLoading() {
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(WidgetParts::loading(), 0, Qt::AlignCenter);
    return box;
}

// The callback is refresh(), the same path as the toolbar's reload action, so it also drops the
// last run's report.
QWidget *SimulatorRuntimesPage::buildError(const QString &failureText) {
    return WidgetParts::errorState(QStringLiteral("Erro ao carregar runtimes do simulador: ") + failureText, false,
                                   [this] { refresh(); });
}

QWidget *SimulatorRuntimesPage::buildEmpty() {
    return WidgetParts::emptyState(
        MaterialIcon::phoneIphone, 72, QStringLiteral("iPhone"),
        QStringLiteral("Nenhuma imagem de runtime do simulador encontrada."),
        QStringLiteral("Todos os runtimes do iOS/watchOS/tvOS estão limpos ou não foram instalados via Xcode."));
}

// Builds a new column each time: summary card, report block if there is something to report, then
// one row for each runtime. For two deletable runtimes of 7 GB and 5 GB with only the second
// ticked, the card gets 2 runtimes with 12 GB in total and 1 selected with 5 GB, the sizes already
// formatted as text.
QWidget *SimulatorRuntimesPage::buildList(const SimulatorRuntimeList &runtimes, const QSet<QString> &selection,
                                          const BatchReport &removal) {
    SimulatorRuntimeList selected;
    qint64 total = 0;
    qint64 selectedSize = 0;
    for (const SimulatorRuntimeEntity &runtime : runtimes) {
        total += runtime.sizeBytes;
        // One that cannot be removed never counts as chosen, whatever the selection says.
        if (runtime.deletable && selection.contains(runtime.identifier)) {
            selected.append(runtime);
            selectedSize += runtime.sizeBytes;
        }
    }

    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("runtimesColumn"));
    auto *layout = new QVBoxLayout(column);
    // The summary card draws its shadow inside its own edges; the rows are inset to match.
    layout->setContentsMargins(14, 0, 14, 20);
    layout->setSpacing(10);

    auto *summary = new SimulatorRuntimesSummaryCard(
        {int(runtimes.size()), formatBytes(total), int(selected.size()), formatBytes(selectedSize)});
    // The chosen runtimes are captured by value, so the button offers exactly those that the card
    // has summed up. A changed selection builds a new column and with it a new capture.
    connect(summary, &SimulatorRuntimesSummaryCard::removeRequested, this,
            [this, selected] { confirmDelete(selected, actions()); });
    layout->addWidget(summary);
    // A run that was stopped is reported even if nothing failed; the text passed on is then empty.
    if (removal.anyFailed() || removal.stopped) {
        auto *report = new BatchReportView;
        report->setContentsMargins(CardFrame::kShadowInset + 4, 0, CardFrame::kShadowInset, 0);
        report->setReport(removal, SimulatorRemovalReport::of(removal).text(), PageLanguage::portuguese);
        layout->addWidget(report);
    }
    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(CardFrame::kShadowInset, 0, CardFrame::kShadowInset, 0);
    rows->setSpacing(10);
    layout->addLayout(rows);

    for (const SimulatorRuntimeEntity &runtime : runtimes) {
        auto *row = new SimulatorRuntimeRow(runtime, selection.contains(runtime.identifier),
                                            buildStateBadge(runtime), getPlatformIcon(runtime.platformIdentifier));
        // A tick goes to the selection provider, and the render that follows replaces this whole
        // column. The handler therefore captures the page and not the row.
        connect(row, &SimulatorRuntimeRow::toggled, this, [this](const QString &identifier) {
            consumer_->container().notifier(selectedSimulatorRuntimesProvider).toggle(identifier);
        });
        // One row's removal passes through the same confirmation as a selection, as a list of one,
        // whatever else is ticked.
        connect(row, &SimulatorRuntimeRow::removeRequested, this,
                [this](const SimulatorRuntimeEntity &runtime) { confirmDelete({runtime}, actions()); });
        rows->addWidget(row);
    }
    // Takes up the spare height, so a few rows stay at the top instead of spreading out.
    layout->addStretch(1);
    return column;
}

// Opens the dialog and returns at once; the removal starts from its accepted signal. An empty
// list, or a confirmation already on screen, makes the call do nothing, so a double click cannot
// stack two dialogs.
void SimulatorRuntimesPage::confirmDelete(const SimulatorRuntimeList &runtimes,
                                          std::shared_ptr<SimulatorRuntimeActions> actions) {
    if (runtimes.isEmpty() || (confirmation_ && confirmation_->isVisible())) return;
    qint64 total = 0;
    for (const SimulatorRuntimeEntity &runtime : runtimes) total += runtime.sizeBytes;

    AlertDialog::Options options;
    options.icon = MaterialIcon::deleteIcon;
    options.iconTone = Tone::red();
    // A single runtime is named, as in "Remover iOS 17.0 (21A328)?", while two give "Remover 2
    // Runtimes Selecionados?".
    options.title = runtimes.size() == 1
                        ? QStringLiteral("Remover ") + runtimes.first().displayName() + QLatin1Char('?')
                        : QStringLiteral("Remover ") + QString::number(runtimes.size()) + QStringLiteral(" Runtimes Selecionados?");
    options.message = QStringLiteral("Esta ação executará o comando \"xcrun simctl runtime delete\" para liberar ")
                      + formatBytes(total) + QStringLiteral(" de espaço em disco. Deseja continuar?");
    options.confirmText = QStringLiteral("Remover");
    options.confirmStyle = AlertDialog::ConfirmStyle::destructive;
    // Removing gigabytes takes a deliberate click: Return, like Escape, backs out.
    options.returnKey = AlertDialog::KeyAction::cancel;
    options.escapeKey = AlertDialog::KeyAction::cancel;

    auto *alert = new AlertDialog(options, this);
    alert->setObjectName(QStringLiteral("removeConfirmation"));
    // The list and the actions are captured by value: what gets removed is what the dialog named,
    // even if polling reloads the list while it is open.
    connect(alert, &QDialog::accepted, this, [this, actions, runtimes] {
        // The last run's failures give way to this run's.
        lastRemoval_ = {};
        render();
        actions->startDeleteRuntimes(runtimes, this, [this](const BatchReport &report) {
            // Stored before rendering, because render() copies lastRemoval_ into the inputs that
            // it compares.
            lastRemoval_ = report;
            render();
        });
    });
    // A guarded pointer that turns null when the dialog is destroyed. One that is closed but still
    // exists is covered by the isVisible() test above.
    confirmation_ = alert;
    alert->open();
}

// The deleting test comes first and replaces the tool's word with a fixed label. Other states keep
// their own spelling: "Ready" in any letter case is green, anything else is grey. The badge has no
// parent yet, so the caller must place it.
QWidget *SimulatorRuntimesPage::buildStateBadge(const SimulatorRuntimeEntity &runtime) {
    Badge *badge = nullptr;
    if (runtime.isDeleting()) {
        badge = new Badge(QStringLiteral("EXCLUINDO..."), {Tone::orange(), Tone::orange(0.12), Tone::orange(0.6), true});
    } else if (runtime.state.toUpper() == QLatin1String("READY")) {
        badge = new Badge(runtime.state, {Tone::green(), Tone::green(0.14), Tone::none(), false});
    } else {
        badge = new Badge(runtime.state, {Tone::text(), Tone::grey(0.25), Tone::none(), false});
    }
    badge->setObjectName(QStringLiteral("stateBadge"));
    return badge;
}

// There is no default label, so a compiler that warns about unhandled enumerators points here when
// a platform is added.
char16_t SimulatorRuntimesPage::getPlatformIcon(const QString &platformIdentifier) {
    switch (simulatorPlatform(platformIdentifier)) {
    case SimulatorPlatform::watchOS: return MaterialIcon::watch;
    case SimulatorPlatform::tvOS: return MaterialIcon::tv;
    case SimulatorPlatform::visionOS: return MaterialIcon::visibility;
    case SimulatorPlatform::iOS: break;
    }
    return MaterialIcon::phoneIphone;
}

// The same formatter as SimulatorRuntimeEntity::formattedSize, so totals and single sizes read
// alike.
QString SimulatorRuntimesPage::formatBytes(qint64 bytes) { return SizeText::twoDecimal(bytes); }

void SimulatorRuntimesPage::refresh() {
    // The user asks for a fresh look: an earlier run's failures are old news. Polling and the
    // run's own reload do not come through here.
    lastRemoval_ = {};
    // Takes the old report off the page now, without waiting for the reload to bring a result.
    render();
    consumer_->container().invalidate(simulatorRuntimesProvider);
}

// With two selectable runtimes, two ticked identifiers clear the selection, while one or none
// ticks both. selectAll replaces the set, so identifiers that are no longer listed drop out as
// well.
void SimulatorRuntimesPage::toggleAll() {
    const AsyncValue<SimulatorRuntimeList> runtimes = consumer_->container().read(simulatorRuntimesProvider);
    // While no list has been loaded there is nothing to tick.
    if (!runtimes.hasValue()) return;
    QStringList selectable;
    for (const SimulatorRuntimeEntity &runtime : runtimes.value())
        if (runtime.isSelectable()) selectable << runtime.identifier;
    // Nothing can be ticked, so the selection is left as it is.
    if (selectable.isEmpty()) return;
    auto &selection = consumer_->container().notifier(selectedSimulatorRuntimesProvider);
    if (consumer_->container().read(selectedSimulatorRuntimesProvider).size() == selectable.size()) selection.clear();
    else selection.selectAll(selectable);
}

} // namespace zazo
