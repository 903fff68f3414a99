#include "features/scanner/presentation/providers/scanner_controller.h"

#include "core/failure.h"
#include "features/scanner/presentation/providers/delete_progress_notifier.h"
#include "features/scanner/presentation/providers/scanner_providers.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

#include <exception>

namespace zazo {

void ScannerController::replaceList(const QString &key, QStringList paths) {
    SelectionTable next = state();
    next.insert(key, std::move(paths));
    setState(std::move(next));
}

void ScannerController::toggleSelection(const QString &key, const QString &path) {
    QStringList paths = state().value(key);
    if (paths.contains(path)) paths.removeAll(path);
    else paths.append(path);
    replaceList(key, std::move(paths));
}

void ScannerController::selectAll(const QString &key, const QStringList &paths) { replaceList(key, paths); }

void ScannerController::deselectAll(const QString &key) { replaceList(key, {}); }

void ScannerController::passTurn() {
    if (waiting_.empty()) {
        removalRunning_ = false;
        return;
    }
    RemovalTurn *next = waiting_.front();
    waiting_.pop_front();
    Q_EMIT next->granted(); // the turn passes on directly: removalRunning_ stays true
}

QCoro::Task<> ScannerController::deleteSelected(QString key, bool permanent) {
    const QStringList paths = state().value(key);
    if (paths.isEmpty()) co_return;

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
        if (!self) co_return;
    } else {
        removalRunning_ = true;
    }

    if (progress) progress->start(int(paths.size()));
    std::exception_ptr fault;
    for (const QString &path : paths) {
        try {
            if (permanent) co_await deleteItem->call(path);
            else co_await moveToTrash->call(path);
        } catch (const Failure &) {
            // Counts like a false result: the entry stays, and the refreshed list shows it.
        } catch (...) {
            fault = std::current_exception();
        }
        if (!self) co_return;
        if (fault) break;
        if (progress) progress->increment();
    }

    if (!fault) replaceList(key, {});
    if (progress) progress->reset();
    passTurn();
    if (fault) std::rethrow_exception(fault);
}

const NotifierProvider<ScannerController> scannerControllerProvider("scannerControllerProvider");

} // namespace zazo
