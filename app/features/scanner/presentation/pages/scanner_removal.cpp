/*
 * Runs a page's removal as a coroutine that nobody awaits. startScannerRemoval wraps the page in a
 * QPointer and drops the returned task; removeThenRescan then waits for the controller,
 * invalidates the given holders and hands over the report. sizesByPath builds the size table that
 * goes in with the removal.
 */
#include "features/scanner/presentation/pages/scanner_removal.h"

#include "core/failure.h"
#include "core/state/provider_container.h"
#include "features/scanner/presentation/providers/scanner_controller.h"

#include <QPointer>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

namespace zazo {

namespace {
// Parameters are taken by value because the coroutine runs on after its caller has returned;
// references to the caller's arguments would dangle after the first suspension.
QCoro::Task<> removeThenRescan(QPointer<QObject> context, ProviderContainer *container, SelectionKey key, bool permanent,
                               QHash<QString, qint64> sizes, std::vector<const ProviderBase *> rescan,
                               std::function<void(const BatchReport &)> done) {
    // Stays empty when the removal throws, and `done` is then called with that empty report.
    BatchReport report;
    try {
        report = co_await container->notifier(scannerControllerProvider).deleteSelected(key, permanent, std::move(sizes));
    } catch (...) {
        // Only a programming fault gets here (file operations report by their outcome); the
        // lists are scanned again all the same, so they show what is really left.
        qWarning("Removal under \"%s\" stopped: %s", qPrintable(key.toString()), qPrintable(failureText(std::current_exception())));
    }
    if (!context) co_return;
    // Invalidated before `done` runs, so the callback comes after the request to scan again.
    for (const ProviderBase *holder : rescan) container->invalidate(*holder);
    if (done) done(report);
}
} // namespace

void startScannerRemoval(QObject *context, ProviderContainer &container, SelectionKey key, bool permanent,
                         QHash<QString, qint64> sizes, std::vector<const ProviderBase *> rescan,
                         std::function<void(const BatchReport &)> done) {
    removeThenRescan(QPointer<QObject>(context), &container, std::move(key), permanent, std::move(sizes),
                     std::move(rescan), std::move(done));
}

// If two items share a path, the later size replaces the earlier one.
QHash<QString, qint64> sizesByPath(const ScannerItemList &items) {
    QHash<QString, qint64> sizes;
    sizes.reserve(items.size());
    for (const ScannerItemEntity &item : items) sizes.insert(item.path, item.size);
    return sizes;
}

} // namespace zazo
