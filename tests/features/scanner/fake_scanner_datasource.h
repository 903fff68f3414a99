#pragma once

#include "features/scanner/data/datasources/scanner_datasource.h"

#include "support/gate.h"

#include <QMap>
#include <exception>
#include <QStringList>

#include <qcoro/qcorosignal.h>

namespace zazo::test {

// A data source whose destructive operations only record their calls ("trash <path>",
// "delete <path>") and succeed unless refused; with a gate set, each call waits for the
// gate to open once. Scans answer from `folders` (path -> entries) and are counted, by
// folder, in `scans`.
class FakeScannerDatasource final : public ScannerDatasource {
public:
    QStringList calls;
    Gate *gate = nullptr;
    QMap<QString, ScannerItemList> folders;
    QMap<QString, int> scans;
    // With a scan gate set, each scan waits for it to open once.
    Gate *scanGate = nullptr;
    // Scans of these folders raise the failure given (after being counted).
    QMap<QString, std::exception_ptr> failures;
    // Moves and deletions of these paths fail with the reason given.
    QMap<QString, QString> refusals;

    QCoro::Task<QString> getDownloadsPath() override { co_return QStringLiteral("/home/Downloads"); }
    QCoro::Task<QString> getUserCachePath() override { co_return QStringLiteral("/home/Library/Caches"); }
    QCoro::Task<QString> getUserLogsPath() override { co_return QStringLiteral("/home/Library/Logs"); }
    QCoro::Task<QString> getXcodeDerivedDataPath() override { co_return QStringLiteral("/home/DerivedData"); }
    QCoro::Task<ScannerItemList> scanDirectory(QString path, CancellationToken = {}) override {
        ++scans[path];
        if (scanGate) co_await qCoro(scanGate, &Gate::opened);
        if (failures.contains(path)) std::rethrow_exception(failures.value(path));
        co_return folders.value(path);
    }
    QCoro::Task<qint64> getDirectorySize(QString, CancellationToken = {}) override { co_return 0; }

    QCoro::Task<FileOutcome> moveToTrash(QString path) override {
        calls << QStringLiteral("trash ") + path;
        if (gate) co_await qCoro(gate, &Gate::opened);
        co_return outcomeFor(path);
    }
    QCoro::Task<FileOutcome> deleteItem(QString path) override {
        calls << QStringLiteral("delete ") + path;
        if (gate) co_await qCoro(gate, &Gate::opened);
        co_return outcomeFor(path);
    }

private:
    FileOutcome outcomeFor(const QString &path) const {
        return refusals.contains(path) ? FileOutcome::failure(refusals.value(path)) : FileOutcome::success();
    }
};

} // namespace zazo::test
