/*
 * Builds the developer caches page once in the constructor and from then on redraws it from
 * provider state. render() watches five providers and turns the list, the sizes, the ticks and the
 * running clean into row data, list lines and plan_, then has rebuildRows() fit the widgets to
 * them. Ticks, refreshes and cleans go the other way, to the notifiers, and come back as new
 * state. confirmClean() works from the plan_ that the last render left, so it offers what the
 * button showed.
 */
#include "features/dev_caches/presentation/pages/dev_caches_page.h"

#include "core/async/started_task.h"
#include "core/format/path_name.h"
#include "core/format/size_text.h"
#include "core/state/consumer.h"
#include "features/dev_caches/domain/entities/dev_cache_catalogue.h"
#include "features/dev_caches/presentation/providers/dev_cache_clean_notifier.h"
#include "features/dev_caches/presentation/providers/dev_cache_sizes_notifier.h"
#include "features/dev_caches/presentation/providers/dev_caches_providers.h"
#include "features/scanner/presentation/providers/scanner_controller.h"
#include "features/trash/presentation/widgets/empty_trash_confirmation.h"
#include "widgets/alert_dialog.h"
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
#include <QHash>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zazo {

using namespace WidgetParts;

namespace {

// One cache of the list with what the walk found so far.
struct ShownCache {
    // Points into the list value that render() holds for the whole pass, so a ShownCache must not
    // outlive that pass.
    const DevCacheEntity *cache;
    const DevCacheSize *size; // null until measured
};

// An unmeasured cache counts as 0 bytes: it sorts below those with a size and adds nothing to the
// total until its walk ends.
qint64 bytesOf(const ShownCache &shown) { return shown.size ? shown.size->total.bytes : 0; }

} // namespace

DevCachesPage::DevCachesPage(ProviderContainer &container, QWidget *parent)
    : QWidget(parent), consumer_(new Consumer(this, container, [this] { render(); })) {
    setObjectName(QStringLiteral("devCachesPage"));
    toolbar_ = new PageToolbar(QStringLiteral("Developer Caches"));
    QVBoxLayout *column = toolbar_->placeAtTopOf(*this);
    refresh_ = toolbar_->addAction(MaterialIcon::refresh, QStringLiteral("Refresh"), QStringLiteral("Refresh"));
    connect(refresh_, &QAction::triggered, this, &DevCachesPage::refresh);

    summary_ = text({}, Tone::text(), QFont::DemiBold);
    summary_->setObjectName(QStringLiteral("summaryText"));
    summary_->setContentsMargins(20, 10, 20, 4);
    column->addWidget(summary_);
    report_ = new BatchReportView;
    offerEmptyTrash(report_, container, PageLanguage::english);
    report_->setContentsMargins(20, 4, 20, 4);
    column->addWidget(report_);
    skipped_ = text({}, Tone::orange());
    skipped_->setObjectName(QStringLiteral("skippedText"));
    skipped_->setWordWrap(true);
    skipped_->setContentsMargins(20, 4, 20, 4);
    column->addWidget(skipped_);

    clean_ = pushButton({}, ButtonSize::large, Tone::accent(), Qt::white);
    clean_->setObjectName(QStringLiteral("cleanButton"));
    connect(clean_, &QPushButton::clicked, this, &DevCachesPage::confirmClean);
    auto *selectionHint = elidedText({}, {});
    actionBar_ = new WrappingBar(selectionHint, QList<QWidget *>{clean_}, 10, QMargins(20, 4, 16, 8));
    actionBar_->setObjectName(QStringLiteral("actionBar"));
    column->addWidget(actionBar_);

    // The order of the three pages matters: loading, error, then the scroll area at index 2, which
    // render() selects by that number.
    body_ = new QStackedWidget;
    loading_ = loading();
    body_->addWidget(loading_);
    error_ = bodyErrorText();
    body_->addWidget(error_);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_ = new QWidget;
    list_->setObjectName(QStringLiteral("cacheList"));
    listColumn_ = new QVBoxLayout(list_);
    listColumn_->setContentsMargins(0, 0, 0, 12);
    listColumn_->setSpacing(0);
    scroll->setWidget(list_);
    body_->addWidget(scroll);
    column->addWidget(body_, 1);

    overlay_ = new BlockingOverlay(this, 0.5, 400);
    BatchProgressPanel::Look look;
    look.titleBeforeName = QStringLiteral("Cleaning ");
    look.titleAfterName = QStringLiteral("...");
    look.count = BatchProgressPanel::Count::processed;
    progress_ = new BatchProgressPanel(look);
    // Stopping is only a request to the progress notifier; the overlay stays up until the watched
    // state says that the run is over.
    connect(progress_, &BatchProgressPanel::stopRequested, this,
            [this] { consumer_->container().notifier(devCacheCleanProgressProvider).requestStop(); });
    overlay_->setPanelContent(progress_);

    // Comes last because render() uses the widgets made above without null checks. Its watch calls
    // also subscribe the page to the providers.
    render();
}

// The stack holds the scroll area and not list_ itself, so whatever is neither the loading nor the
// error page is reported as list_.
QWidget *DevCachesPage::currentBody() const {
    QWidget *current = body_->currentWidget();
    return current == loading_ || current == error_ ? current : list_;
}

FailureLine *DevCachesPage::failureLine() const { return report_->failureLine(); }

QStringList DevCachesPage::groupHeadings() const {
    QStringList texts;
    for (const QLabel *heading : headings_) texts.append(heading->text());
    return texts;
}

// Reading the list again is not enough, because a cache that comes back unchanged keeps its old
// size; so the caches with an entry in the sizes map are also remeasured.
void DevCachesPage::refresh() {
    ProviderContainer &container = consumer_->container();
    container.notifier(devCacheCleanProvider).dismissReport();
    container.invalidate(devCachesProvider);
    container.notifier(devCacheSizesProvider).remeasure(container.read(devCacheSizesProvider).keys());
}

void DevCachesPage::render() {
    ProviderContainer &container = consumer_->container();
    const AsyncValue<DevCacheListEntity> list = consumer_->watch(devCachesProvider);
    const DevCacheSizes sizes = consumer_->watch(devCacheSizesProvider);
    const SelectionTable table = consumer_->watch(scannerControllerProvider);
    const DevCacheCleanState cleaned = consumer_->watch(devCacheCleanProvider);
    const BatchProgressState cleaning = consumer_->watch(devCacheCleanProgressProvider);
    const QStringList selectedKeys = table.value(kDevCachesSelectionKey);
    const QSet<QString> selected(selectedKeys.begin(), selectedKeys.end());

    toolbar_->setWorking(list.isLoading() && list.isRefreshing());
    // During a run dismissReport() would do nothing, and the run has the list and the touched
    // sizes read again itself when it ends.
    refresh_->setEnabled(!cleaning.isRunning);

    QList<DevCacheRowData> rows;
    QList<ListLine> lines;
    QSet<QString> listedKeys;
    // The plan is built afresh on each pass, so an unticked or unlisted row drops out of it.
    // Without a list value it stays empty, which hides the action bar.
    plan_.clear();
    qint64 planBytes = 0;
    qint64 total = 0;
    int cacheCount = 0;

    if (list.hasValue()) {
        const DevCacheListEntity &value = list.value();
        const QString &simulatorError = value.simulatorDevicesError;
        const auto shownPath = [&value](const QString &path) { return tildePath(path, value.home); };
        // devCacheGroups() decides the order of the headings. A cache whose group it does not name
        // would be neither shown, counted nor cleaned.
        for (const QString &group : devCacheGroups()) {
            QList<ShownCache> members;
            for (const DevCacheEntity &cache : value.caches) {
                if (cache.definition.group != group) continue;
                // A size is used only if it was measured for exactly this cache value. The sizes
                // map may still hold the figure of an earlier set of folders or entries, and such
                // a row shows as unmeasured.
                const auto measured = sizes.constFind(cache.id());
                const bool current = measured != sizes.cend() && measured->cache == cache && measured->size;
                members.append({&cache, current ? &*measured->size : nullptr});
            }
            // The simulator error is tied to this group by name and gives it a heading even when
            // the group has no caches.
            const bool errorHere = group == QLatin1String("Xcode") && !simulatorError.isEmpty();
            if (members.isEmpty() && !errorHere) continue;
            // Stable, so that caches of equal size, including the unmeasured ones, keep the list's
            // order between renders. With A and C unmeasured and B at 5 MB, the order is B, A, C.
            std::stable_sort(members.begin(), members.end(),
                             [](const ShownCache &a, const ShownCache &b) { return bytesOf(a) > bytesOf(b); });
            lines.append({ListLine::Kind::heading, group});
            for (const ShownCache &shown : members) {
                const DevCacheEntity &cache = *shown.cache;
                ++cacheCount;
                total += bytesOf(shown);
                const bool cacheTicked = selected.contains(cache.id());
                DevCacheRowData row;
                row.key = cache.id();
                row.name = cache.name();
                QStringList paths;
                for (const QString &path : cache.paths) paths.append(shownPath(path));
                row.path = paths.isEmpty() ? QStringLiteral("—") : paths.join(QStringLiteral(", "));
                row.cost = cache.definition.cost;
                row.measured = shown.size != nullptr;
                row.bytes = bytesOf(shown);
                if (shown.size) row.lastChanged = shown.size->total.lastChanged;
                row.checked = cacheTicked;
                row.checkable = !cleaning.isRunning;
                // The index is taken before the append, so the first row gets 0 and the line
                // points at the row added next.
                lines.append({ListLine::Kind::row, {}, int(rows.size())});
                rows.append(row);
                listedKeys.insert(row.key);
                if (cacheTicked) {
                    // For a whole cache the key and the cache id are the same. An entry's target
                    // below has its path as key but still its cache's id, which tells the clean
                    // run what to remeasure.
                    plan_.append({cache.id(), cache.id(), cache.name(), cache.definition.cost, row.bytes,
                                  cache.definition.running, cache.definition.clean, cache.paths,
                                  cache.definition.effect, cache.definition.readOnlyTree});
                    planBytes += row.bytes;
                }
                for (qsizetype i = 0; i < cache.entries.size(); ++i) {
                    const DevCacheEntry &entry = cache.entries[i];
                    DevCacheRowData child;
                    child.key = entry.path;
                    child.name = entry.name;
                    child.path = shownPath(entry.path);
                    child.isEntry = true;
                    // Entry sizes are matched to entries by position. If 3 entries come with only
                    // 2 sizes, the third (i = 2) shows as unmeasured instead of reading past the
                    // end.
                    child.measured = shown.size != nullptr && i < shown.size->entries.size();
                    if (child.measured) {
                        child.bytes = shown.size->entries[i].bytes;
                        child.lastChanged = shown.size->entries[i].lastChanged;
                    }
                    // A ticked cache shows its entries as ticked and locks them, whatever their
                    // own keys in the selection say.
                    child.checked = cacheTicked || selected.contains(entry.path);
                    child.checkable = !cacheTicked && !cleaning.isRunning;
                    lines.append({ListLine::Kind::row, {}, int(rows.size())});
                    rows.append(child);
                    listedKeys.insert(child.key);
                    // An entry is planned on its own only when its cache is not ticked, or its
                    // bytes would count twice: a ticked 10 GB cache with a ticked 4 GB entry plans
                    // 10 GB, not 14.
                    if (!cacheTicked && selected.contains(entry.path)) {
                        // The clean command is left empty because it works on the whole cache; an
                        // entry is cleaned by its one path.
                        plan_.append({entry.path, cache.id(), entry.name, cache.definition.cost, child.bytes,
                                      cache.definition.running, {}, {entry.path}, cache.definition.effect,
                                      cache.definition.readOnlyTree});
                        planBytes += child.bytes;
                    }
                }
            }
            // Under the group's own rows, before the next group's heading.
            if (errorHere) lines.append({ListLine::Kind::simulatorError, simulatorError});
        }
        summary_->setText(QString::number(cacheCount) + QStringLiteral(" caches · ") + SizeText::twoDecimal(total));
    }
    summary_->setVisible(list.hasValue());

    list.when([&] { body_->setCurrentWidget(loading_); },
              [&](const std::exception_ptr &error) {
                  error_->setText(QStringLiteral("Error: ") + failureText(error));
                  body_->setCurrentWidget(error_);
              },
              [&](const DevCacheListEntity &) {
                  // Only this branch touches the row widgets, so the loading and error pages leave
                  // them as they were.
                  rebuildRows(rows, lines);
                  body_->setCurrentWidget(body_->widget(2));
              });

    // A ticked row that is no longer listed leaves the selection: it may come back with new
    // content, which nobody chose.
    if (list.isData() && !cleaning.isRunning)
        container.notifier(scannerControllerProvider).keepOnly(kDevCachesSelectionKey, listedKeys);

    actionBar_->setVisible(!plan_.isEmpty());
    clean_->setText(QStringLiteral("Clean Selected (") + SizeText::oneDecimal(planBytes) + QLatin1Char(')'));
    clean_->setEnabled(!cleaning.isRunning);

    const BatchReport &lastRun = cleaned.lastRun;
    report_->setReport(lastRun,
                       QStringLiteral("Could not clean %1 of %2.").arg(lastRun.failedCount()).arg(lastRun.finishedCount()),
                       PageLanguage::english);
    QStringList skippedLines;
    for (const QString &name : lastRun.namesEnded(StepOutcome::End::skipped))
        skippedLines.append(QStringLiteral("Skipped: ") + name + QStringLiteral(" is running"));
    skipped_->setText(skippedLines.join(QLatin1Char('\n')));
    skipped_->setVisible(!skippedLines.isEmpty());

    // The progress is set before the overlay comes up, so that the panel does not open on the
    // figures of an earlier run.
    progress_->setProgress(cleaning);
    overlay_->setActive(cleaning.isRunning);
}

void DevCachesPage::rebuildRows(const QList<DevCacheRowData> &rows, const QList<ListLine> &lines) {
    // The shape holds what decides which widgets exist and in what order, with "#" and "!" marking
    // headings and the error apart from row keys. A changed tick or size alone leaves it equal,
    // and the layout is then not touched.
    QStringList shape;
    for (const ListLine &line : lines) {
        if (line.kind == ListLine::Kind::heading) shape.append(QStringLiteral("#") + line.text);
        else if (line.kind == ListLine::Kind::simulatorError) shape.append(QStringLiteral("!") + line.text);
        else shape.append(rows[line.row].key);
    }
    if (shape != shape_ || !listContent_) {
        // Sizes coming in reorder the rows over and over: the widgets stay (with the focus a
        // user put on a check box) and are only laid out again in the new order.
        shape_ = shape;
        if (!listContent_) {
            auto *content = new QWidget;
            auto *column = new QVBoxLayout(content);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            replaceContent(*listColumn_, listContent_, content);
        }
        auto *column = static_cast<QVBoxLayout *>(listContent_->layout());
        while (QLayoutItem *item = column->takeAt(0)) delete item; // the wrappers, not the widgets

        // The old widgets wait here by key or text. Each line takes its own out again, and those
        // left over at the end are no longer shown. Keys and headings must be unique, since the
        // hash keeps one widget for each.
        QHash<QString, DevCacheRow *> oldRows;
        for (DevCacheRow *row : std::as_const(rows_)) oldRows.insert(row->data().key, row);
        QHash<QString, QLabel *> oldHeadings;
        for (QLabel *heading : std::as_const(headings_)) oldHeadings.insert(heading->text(), heading);
        QLabel *oldError = std::exchange(simulatorError_, nullptr);
        rows_.clear();
        headings_.clear();
        const auto toggle = [this](const QString &key) {
            consumer_->container().notifier(scannerControllerProvider).toggleSelection(kDevCachesSelectionKey, key);
        };
        for (const ListLine &line : lines) {
            if (line.kind == ListLine::Kind::heading) {
                QLabel *heading = oldHeadings.take(line.text);
                if (!heading) {
                    heading = text(line.text, Tone::text(), QFont::Bold, 1);
                    heading->setObjectName(QStringLiteral("groupHeading"));
                    heading->setContentsMargins(16, 14, 16, 4);
                }
                column->addWidget(heading);
                headings_.append(heading);
            } else if (line.kind == ListLine::Kind::simulatorError) {
                // Taking the label over sets oldError to null, which keeps it out of the widgets
                // removed below.
                simulatorError_ = std::exchange(oldError, nullptr);
                if (!simulatorError_) {
                    simulatorError_ = text({}, Tone::orange());
                    simulatorError_->setObjectName(QStringLiteral("simulatorDevicesError"));
                    simulatorError_->setWordWrap(true);
                    simulatorError_->setTextInteractionFlags(Qt::TextSelectableByMouse);
                    simulatorError_->setContentsMargins(56, 8, 16, 8);
                }
                simulatorError_->setText(line.text);
                column->addWidget(simulatorError_);
            } else {
                DevCacheRow *row = oldRows.take(rows[line.row].key);
                // A new row stays without data until the loop at the end of this method fills it.
                if (!row) row = new DevCacheRow(toggle);
                column->addWidget(row);
                rows_.append(row);
            }
        }
        // The loop that emptied the layout also removed the old stretch, which keeps a short list
        // at the top.
        column->addStretch(1);
        QList<QWidget *> gone(oldRows.cbegin(), oldRows.cend());
        gone.append(QList<QWidget *>(oldHeadings.cbegin(), oldHeadings.cend()));
        if (oldError) gone.append(oldError);
        for (QWidget *widget : gone) {
            // deleteLater() waits for the event loop, so without hide() the widget would stay
            // visible outside the layout. The delay also keeps a row alive if this runs from one
            // of its own signals.
            widget->hide();
            widget->deleteLater();
        }
    }
    // rows_ matches rows index by index here: either the shape was unchanged, or rows_ was just
    // refilled from lines, which name each row once and in order. A row without a line would break
    // this.
    for (int i = 0; i < rows.size(); ++i) rows_[i]->setData(rows[i]);
}

void DevCachesPage::confirmClean() {
    if (plan_.isEmpty()) return;
    const auto cleaner = consumer_->container().read(cleanDevCacheUseCaseProvider);
    QStringList lines;
    for (const DevCacheCleanTarget &target : plan_)
        lines.append(target.name + QStringLiteral(" · ") + SizeText::oneDecimal(target.bytes) + QStringLiteral(" · ")
                     + cleaner->method(target) + QLatin1Char('\n') + target.cost);
    AlertDialog::Options options;
    options.icon = MaterialIcon::cleaningServices;
    options.iconTone = Tone::orange();
    options.title = QStringLiteral("Clean the selected caches?");
    options.message = lines.join(QStringLiteral("\n\n"));
    options.confirmText = QStringLiteral("Clean");
    options.confirmStyle = AlertDialog::ConfirmStyle::destructive;
    options.cancelText = QStringLiteral("Cancel");
    // Return does nothing, so a stray key press cannot start a destructive run.
    options.returnKey = AlertDialog::KeyAction::nothing;
    auto *dialog = new AlertDialog(options, this);
    dialog->setObjectName(QStringLiteral("cleanConfirmation"));
    // A render while the dialog is open, for instance when a walk ends, rebuilds plan_. The copy
    // makes the run clean exactly the targets that the dialog listed, with the method looked up
    // again when each one's turn comes.
    const QList<DevCacheCleanTarget> plan = plan_;
    connect(dialog, &AlertDialog::accepted, this, [this, plan] {
        startTask(consumer_->container().notifier(devCacheCleanProvider).clean(plan),
                  QStringLiteral("Cleaning developer caches"));
    });
    // open() returns at once, so the clean starts from the accepted handler and not from here.
    dialog->open();
}

} // namespace zazo
