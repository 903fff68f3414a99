#include "features/scanner/presentation/providers/scanner_controller.h"

#include "core/failure.h"
#include "features/scanner/presentation/providers/delete_progress_notifier.h"
#include "features/scanner/presentation/providers/scanner_providers.h"

#include <QPointer>
#include <QSet>

#include <qcoro/qcorosignal.h>

#include <exception>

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

void ScannerController::retainListed(const SelectionKey &key, const ScannerItemList &listed) {
    const auto found = state().constFind(key);
    if (found == state().cend() || found->isEmpty()) return;
    QSet<QString> shown;
    shown.reserve(listed.size());
    for (const ScannerItemEntity &item : listed) shown.insert(item.path);
    QStringList kept;
    for (const QString &path : *found)
        if (shown.contains(path)) kept.append(path);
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

QCoro::Task<RemovalTally> ScannerController::deleteSelected(SelectionKey key, bool permanent) {
    const QStringList paths = state().value(key);
    if (paths.isEmpty()) co_return RemovalTally{};

    // Everything this removal needs is taken now; after each await `this` may be gone.
    const auto moveToTrash = ref().read(moveToTrashUseCaseProvider);
    const auto deleteItem = ref().read(deleteItemUseCaseProvider);
    const QPointer<DeleteProgressNotifier> progress = &ref().notifier(deleteProgressProvider);
    const QPointer<ScannerController> self(this);

    if (removalRunning_) {
        // One signal object per waiter, emitted once: a queued resume can never reach a
        // waiter that has already moved on.
        RemovalTurn turn;
        waiting_.push_back(&turn);
        co_await qCoro(&turn, &RemovalTurn::granted);
        if (!self) co_return RemovalTally{};
    } else {
        removalRunning_ = true;
    }

    if (progress) progress->start(int(paths.size()));
    std::exception_ptr fault;
    QStringList stayed;
    for (const QString &path : paths) {
        bool removed = false;
        try {
            if (permanent) removed = co_await deleteItem->call(path);
            else removed = co_await moveToTrash->call(path);
        } catch (const Failure &) {
            // Counts like a false result: the entry stays, and the refreshed list shows it.
        } catch (...) {
            fault = std::current_exception();
        }
        if (!self) co_return RemovalTally{int(stayed.size()), int(paths.size())};
        if (fault) break;
        if (!removed) stayed.append(path);
        if (progress) progress->increment();
    }

    // What stayed stays ticked, so the user sees which entries are still there.
    if (!fault) replaceList(key, stayed);
    if (progress) progress->reset();
    passTurn();
    if (fault) std::rethrow_exception(fault);
    co_return RemovalTally{int(stayed.size()), int(paths.size())};
}

const NotifierProvider<ScannerController> scannerControllerProvider("scannerControllerProvider");

} // namespace zazo
