#include "features/scanner/presentation/providers/scanner_controller.h"

#include "core/batch/batch_run.h"
#include "core/format/path_name.h"
#include "features/scanner/presentation/providers/scanner_providers.h"
#include "features/trash/presentation/providers/trash_providers.h"

#include <QPointer>
#include <QSet>

#include <qcoro/qcorosignal.h>


namespace zazo {

void ScannerController::replaceList(const SelectionKey &key, QStringList paths) {
    SelectionTable next = state();
    next.insert(key, std::move(paths));
    setState(std::move(next));
}

void ScannerController::toggleSelection(const SelectionKey &key, const QString &path) {
    QStringList paths = state().value(key);
    if (paths.contains(path)) paths.removeAll(path);
    else paths.append(path);
    replaceList(key, std::move(paths));
}

void ScannerController::selectAll(const SelectionKey &key, const QStringList &paths) { replaceList(key, paths); }

void ScannerController::deselectAll(const SelectionKey &key) { replaceList(key, {}); }

void ScannerController::keepOnly(const SelectionKey &key, const QSet<QString> &listed) {
    const auto found = state().constFind(key);
    if (found == state().cend() || found->isEmpty()) return;
    QStringList kept;
    for (const QString &path : *found)
        if (listed.contains(path)) kept.append(path);
    if (kept.size() != found->size()) replaceList(key, std::move(kept));
}

void ScannerController::passTurn() {
    if (waiting_.empty()) {
        removalRunning_ = false;
        return;
    }
    RemovalTurn *next = waiting_.front();
    waiting_.pop_front();
    Q_EMIT next->granted(); // the turn passes on directly: removalRunning_ stays true
}

QCoro::Task<BatchReport> ScannerController::deleteSelected(SelectionKey key, bool permanent,
                                                           QHash<QString, qint64> sizes) {
    const QStringList paths = state().value(key);
    if (paths.isEmpty()) co_return BatchReport{};

    // Everything this removal needs is taken now; after each await `this` may be gone.
    const auto moveToTrash = ref().read(moveToTrashUseCaseProvider);
    const auto deleteItem = ref().read(deleteItemUseCaseProvider);
    const QPointer<BatchProgressNotifier> progress = &ref().notifier(deleteProgressProvider);
    const QPointer<ScannerController> self(this);

    if (removalRunning_) {
        // One signal object per waiter, emitted once: a queued resume can never reach a
        // waiter that has already moved on.
        RemovalTurn turn;
        waiting_.push_back(&turn);
        co_await qCoro(&turn, &RemovalTurn::granted);
        if (!self) co_return BatchReport{};
    } else {
        removalRunning_ = true;
    }

    QList<BatchStep> steps;
    for (const QString &path : paths) {
        // A move or deletion is never cut part-way: the stop token is not looked at.
        const qint64 size = sizes.value(path, 0);
        steps.append({lastPathComponent(path), [=](CancellationToken) -> QCoro::Task<StepOutcome> {
                          const FileOutcome outcome =
                              co_await (permanent ? deleteItem->call(path) : moveToTrash->call(path));
                          if (!outcome.done) co_return StepOutcome::failed(outcome.reason);
                          co_return permanent ? StepOutcome::done() : StepOutcome::doneIntoTrash(size);
                      }});
    }
    BatchReport report;
    try {
        report = co_await runBatch(std::move(steps), progress);
    } catch (...) {
        // A programming fault: the selection stays as it was, and the next removal may run.
        if (self) passTurn();
        throw;
    }
    if (!self) co_return report;
    if (report.movedToTrash()) invalidateTrash(ref());

    // What stayed (failed, or never started after a Stop) stays ticked, so the user sees
    // which entries are still there.
    QStringList stayed;
    for (qsizetype i = 0; i < paths.size(); ++i)
        if (i >= report.steps.size() || report.steps[i].outcome.end != StepOutcome::End::done) stayed.append(paths[i]);
    replaceList(key, stayed);
    passTurn();
    co_return report;
}

const NotifierProvider<ScannerController> scannerControllerProvider("scannerControllerProvider");

const NotifierProvider<BatchProgressNotifier> deleteProgressProvider("deleteProgressProvider");

} // namespace zazo
