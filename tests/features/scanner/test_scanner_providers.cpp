/*
 * Tests the providers behind the scanner without any widgets: reading one starts its scan,
 * invalidating it starts another, and destroying the container cancels what still runs. Most tests
 * scan files in a temporary home through the default data source; the cancellation test puts in
 * CancellableScans, whose scans end only when told to. Results are awaited or polled, since scans
 * finish while the event loop runs. The storage analysis and the move to the trash are tested on
 * the same container as the lists.
 */
#include "core/failure.h"
#include "features/scanner/presentation/providers/scanner_providers.h"
#include "features/scanner/presentation/providers/storage_analysis_provider.h"
#include "support/await.h"
#include "support/no_retries.h"
#include "support/event_loop_checker.h"
#include "support/generated_tree.h"
#include "support/scoped_env.h"
#include "support/temp_home.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <qcoro/qcorotimer.h>

#include <array>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zazo;

namespace {

// A data source whose scans walk until they are cancelled, counting those still running.
class CancellableScans final : public ScannerDatasource {
public:
    // Counts a scan from its start until it notices its cancellation, so a test can wait for a
    // scan to have really stopped, not just been told to.
    int running = 0;
    // One token per scan in the order of starting. A stored copy still shows a cancellation made
    // later.
    std::vector<CancellationToken> cancels;

    // Fixed paths, so the scans do not depend on HOME or on what is on the disk.
    QCoro::Task<QString> getDownloadsPath() override { co_return QStringLiteral("/home/Downloads"); }
    QCoro::Task<QString> getUserCachePath() override { co_return QStringLiteral("/home/Library/Caches"); }
    QCoro::Task<QString> getUserLogsPath() override { co_return QStringLiteral("/home/Library/Logs"); }
    QCoro::Task<QString> getXcodeDerivedDataPath() override { co_return QStringLiteral("/home/DerivedData"); }
    // Looks at its token every 2 ms and gives the event loop free in between. It never returns a
    // list: the way out is Cancelled, thrown after the count has gone down.
    QCoro::Task<ScannerItemList> scanDirectory(QString, CancellationToken cancel = {}) override {
        cancels.push_back(cancel);
        ++running;
        while (!cancel.isCancelled()) co_await QCoro::sleepFor(std::chrono::milliseconds(2));
        --running;
        throw Cancelled();
    }
    QCoro::Task<qint64> getDirectorySize(QString, CancellationToken = {}) override { co_return 0; }
    QCoro::Task<FileOutcome> moveToTrash(QString) override { co_return FileOutcome::failure(QStringLiteral("never")); }
    QCoro::Task<FileOutcome> deleteItem(QString) override { co_return FileOutcome::failure(QStringLiteral("never")); }
};

} // namespace

class TestScannerProviders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutHomeEveryListShowsTheHomeFailure() {
        test::TempHome home;
        // Comes after the temporary home, which sets HOME itself; the folder stays on disk and
        // serves as a path below.
        test::ScopedEnv noHome("HOME", std::nullopt);
        ProviderContainer container;
        test::noRetries(container);
        // Reading a provider starts it, and the error arrives later, hence the wait for each one.
        for (const auto *provider : {&cacheItemsProvider, &logItemsProvider, &xcodeItemsProvider, &downloadsItemsProvider}) {
            container.read(*provider);
            QTRY_VERIFY(container.read(*provider).isError());
            QCOMPARE(container.read(*provider).errorText(), QStringLiteral("Exception: HOME environment variable not found"));
        }
        QTRY_VERIFY(container.read(storageAnalysisProvider).isError());
        QCOMPARE(container.read(storageAnalysisProvider).errorText(),
                 QStringLiteral("Exception: HOME environment variable not found"));
        const auto moved = test::await(container.read(moveToTrashUseCaseProvider)->call(home.path()));
        // The move reports its failure as an outcome instead of throwing, so the text lacks the
        // "Exception: " that the lists show.
        QCOMPARE(*moved.value, FileOutcome::failure(QStringLiteral("HOME environment variable not found")));
    }

    void holdersScanTheirFoldersAndRescanWhenInvalidated() {
        test::TempHome home;
        // Lies two folders deep; its 4000 bytes must be counted for the top folder, which is the
        // entry listed.
        home.writeFile(QStringLiteral("Library/Caches/com.google.Chrome/Cache/data_1"), 4000);
        home.writeFile(QStringLiteral("Library/Caches/com.apple.Safari/db"), 1000);
        home.writeFile(QStringLiteral("Library/Logs/Safari/log.txt"), 500);
        home.writeFile(QStringLiteral("Downloads/installer.dmg"), 7000);
        ProviderContainer container;

        const auto caches = test::await(container.future(cacheItemsProvider));
        QCOMPARE(caches.value->size(), 2);
        // The larger entry comes first, although by name it would be second.
        QCOMPARE(caches.value->first().path, home.path() + QStringLiteral("/Library/Caches/com.google.Chrome"));
        QCOMPARE(caches.value->first().size, 4000);
        // No DerivedData folder at all: an empty list, not an error.
        QVERIFY(test::await(container.future(xcodeItemsProvider)).value->isEmpty());
        QCOMPARE(test::await(container.future(downloadsItemsProvider)).value->first().name,
                 QStringLiteral("installer.dmg"));

        const auto analysis = test::await(container.future(storageAnalysisProvider));
        // Two groups: the download does not appear as a third. The second group joins both
        // sources, 1000 bytes of caches + 500 of logs = 1500.
        QCOMPARE(analysis.value->size(), 2);
        QCOMPARE(analysis.value->first().name, QStringLiteral("Chrome"));
        QCOMPARE(analysis.value->at(1).name, QStringLiteral("Safari"));
        QCOMPARE(analysis.value->at(1).totalSize, 1500);

        // The list stays as scanned until invalidated; then the old list is shown meanwhile.
        home.writeFile(QStringLiteral("Downloads/movie.mov"), 9000);
        QCOMPARE(container.read(downloadsItemsProvider).value().size(), 1);
        // Recorded as published: a small folder may be rescanned before invalidate() returns.
        QList<AsyncValue<QList<ScannerItemEntity>>> published;
        // The subscription object is kept in a variable so that listening lasts through the
        // rescan.
        auto subscription = container.listen(downloadsItemsProvider,
                                             [&] { published.append(container.read(downloadsItemsProvider)); });
        container.invalidate(downloadsItemsProvider);
        QTRY_VERIFY(container.read(downloadsItemsProvider).isData());
        QVERIFY(!published.isEmpty());
        // The first state published still carries the old list of one entry, marked as refreshing,
        // so a page need not go blank.
        QVERIFY(published.first().isRefreshing());
        QCOMPARE(published.first().value().size(), 1);
        // At 9000 bytes the new file goes ahead of the one with 7000.
        QCOMPARE(container.read(downloadsItemsProvider).value().first().name, QStringLiteral("movie.mov"));
    }

    // Four scans of 100,000 files each at once: the loop never stalls, and a move to the
    // Trash completes while they still walk instead of queueing behind them.
    void parallelScansNeverStallTheLoopNorHoldUpATrashMove() {
        test::TempHome home;
        // One level below the folder the links lead to, so each scan finds exactly one entry, with
        // the size of the whole tree.
        const QString tree = home.mkdir(QStringLiteral("tree")) + QStringLiteral("/BigCache");
        // 200 times 500 makes the 100,000 files; the return value is the size each scan must
        // arrive at.
        const qint64 expected = test::generateTree(tree, 200, 500);
        QVERIFY(expected > 0);
        // The four scanned folders lead to the same tree: a scanned folder given as a link is
        // followed, what lies below it never is.
        for (const QString &folder : {QStringLiteral("Library/Caches"), QStringLiteral("Library/Logs"),
                                      QStringLiteral("Library/Developer/Xcode/DerivedData"), QStringLiteral("Downloads")})
            home.symlink(home.path() + QStringLiteral("/tree"), folder);
        // The move needs this folder to exist; without it the outcome would be a failure.
        home.mkdir(QStringLiteral(".Trash"));
        const QString doomed = home.writeFile(QStringLiteral("elsewhere/old.log"), 10);
        ProviderContainer container;

        // Started before the first scan, so that a stall while starting is measured too.
        test::EventLoopChecker checker;
        const std::array holders{&cacheItemsProvider, &logItemsProvider, &xcodeItemsProvider, &downloadsItemsProvider};
        for (const auto *holder : holders) QVERIFY(container.read(*holder).isLoading());
        QElapsedTimer clock;
        clock.start();
        const auto moved = test::await(container.read(moveToTrashUseCaseProvider)->call(doomed));
        const qint64 moveMs = clock.elapsed();
        // Counted right after the move and before anything else is awaited, because the check
        // below needs to know what was running at that moment.
        int stillScanning = 0;
        for (const auto *holder : holders) stillScanning += container.read(*holder).isLoading() ? 1 : 0;
        for (const auto *holder : holders) {
            const auto scanned = test::await(container.future(*holder), std::chrono::seconds(60)); // slow under sanitizers
            QVERIFY(scanned.value);
            QCOMPARE(scanned.value->size(), 1);
            QCOMPARE(scanned.value->first().size, expected);
        }
        checker.stop();
        qInfo("four scans of 100,000 files: %lld ms; the move took %lld ms with %d scans running; longest gap %lld ms",
              clock.elapsed(), moveMs, stillScanning, checker.longestGapMs());
        QCOMPARE(*moved.value, FileOutcome::success());
        // Had the scans already ended, a move queued behind them would pass just as well.
        QVERIFY2(stillScanning > 0, "the scans ended before the move: the test proves nothing");
        // Without a tick the longest gap would say nothing about the loop.
        QVERIFY(checker.ticks() > 0);
        QVERIFY2(checker.longestGapMs() <= test::kStallBoundMs, qPrintable(QStringLiteral("gap %1 ms").arg(checker.longestGapMs())));
    }

    // An overtaken scan and the scan of a holder that is gone are told to stop, down through
    // use case, repository and data source; the current one walks on.
    void overtakenAndReleasedScansAreCancelled() {
        auto source = std::make_shared<CancellableScans>();
        auto container = std::make_unique<ProviderContainer>(
            std::vector<Override>{scannerDatasourceProvider.overrideWithValue(source)});
        QVERIFY(container->read(cacheItemsProvider).isLoading());
        QTRY_COMPARE(source->running, 1);
        container->invalidate(cacheItemsProvider);
        // Compared without waiting: invalidate() starts the second scan before it returns.
        QCOMPARE(source->cancels.size(), size_t(2));
        QTRY_COMPARE(source->running, 1); // the first scan stopped, the second walks on
        QVERIFY(source->cancels[0].isCancelled());
        QVERIFY(!source->cancels[1].isCancelled());
        QVERIFY(container->read(cacheItemsProvider).isLoading()); // nothing of the stopped scan shown

        // Destroying the container must cancel the current scan. The test holds its own share of
        // the source, so the count can still be read afterwards.
        container.reset();
        QTRY_COMPARE(source->running, 0);
    }
};

// No widgets are used, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestScannerProviders)
#include "test_scanner_providers.moc"
