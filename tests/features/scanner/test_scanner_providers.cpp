#include "core/failure.h"
#include "features/scanner/presentation/providers/scanner_providers.h"
#include "features/scanner/presentation/providers/storage_analysis_provider.h"
#include "support/await.h"
#include "support/no_retries.h"
#include "support/event_loop_checker.h"
#include "support/scoped_env.h"
#include "support/temp_home.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zazo;

namespace {

// Writes `folders` × `filesPerFolder` files of varying length below `root`; returns their
// total length. Plain system calls: a hundred thousand files take about a second.
qint64 generateTree(const QString &root, int folders, int filesPerFolder) {
    const QByteArray base = QFile::encodeName(root);
    if (::mkdir(base.constData(), 0755) != 0) return -1;
    for (int group = 0; group < 10; ++group) {
        if (::mkdir((base + "/d" + QByteArray::number(group)).constData(), 0755) != 0) return -1;
    }
    qint64 total = 0;
    for (int f = 0; f < folders; ++f) {
        const QByteArray folder = base + "/d" + QByteArray::number(f % 10) + "/sub" + QByteArray::number(f);
        if (::mkdir(folder.constData(), 0755) != 0) return -1;
        for (int i = 0; i < filesPerFolder; ++i) {
            const QByteArray file = folder + "/f" + QByteArray::number(i);
            const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0) return -1;
            const off_t length = (f * 31 + i * 7) % 5000;
            const bool ok = ::ftruncate(fd, length) == 0;
            ::close(fd);
            if (!ok) return -1;
            total += length;
        }
    }
    return total;
}

} // namespace

class TestScannerProviders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutHomeEveryListShowsTheHomeFailure() {
        test::TempHome home;
        test::ScopedEnv noHome("HOME", std::nullopt);
        ProviderContainer container;
        test::noRetries(container);
        for (const auto *provider : {&cacheItemsProvider, &logItemsProvider, &xcodeItemsProvider, &downloadsItemsProvider}) {
            container.read(*provider);
            QTRY_VERIFY(container.read(*provider).isError());
            QCOMPARE(container.read(*provider).errorText(), QStringLiteral("Exception: HOME environment variable not found"));
        }
        QTRY_VERIFY(container.read(storageAnalysisProvider).isError());
        QCOMPARE(container.read(storageAnalysisProvider).errorText(),
                 QStringLiteral("Exception: HOME environment variable not found"));
        const auto moved = test::await(container.read(moveToTrashUseCaseProvider)->call(home.path()));
        QCOMPARE(*moved.value, false);
    }

    void holdersScanTheirFoldersAndRescanWhenInvalidated() {
        test::TempHome home;
        home.writeFile(QStringLiteral("Library/Caches/com.google.Chrome/Cache/data_1"), 4000);
        home.writeFile(QStringLiteral("Library/Caches/com.apple.Safari/db"), 1000);
        home.writeFile(QStringLiteral("Library/Logs/Safari/log.txt"), 500);
        home.writeFile(QStringLiteral("Downloads/installer.dmg"), 7000);
        ProviderContainer container;

        const auto caches = test::await(container.future(cacheItemsProvider));
        QCOMPARE(caches.value->size(), 2);
        QCOMPARE(caches.value->first().path, home.path() + QStringLiteral("/Library/Caches/com.google.Chrome"));
        QCOMPARE(caches.value->first().size, 4000);
        // No DerivedData folder at all: an empty list, not an error.
        QVERIFY(test::await(container.future(xcodeItemsProvider)).value->isEmpty());
        QCOMPARE(test::await(container.future(downloadsItemsProvider)).value->first().name,
                 QStringLiteral("installer.dmg"));

        const auto analysis = test::await(container.future(storageAnalysisProvider));
        QCOMPARE(analysis.value->size(), 2);
        QCOMPARE(analysis.value->first().name, QStringLiteral("Chrome"));
        QCOMPARE(analysis.value->at(1).name, QStringLiteral("Safari"));
        QCOMPARE(analysis.value->at(1).totalSize, 1500);

        // The list stays as scanned until invalidated; then the old list is shown meanwhile.
        home.writeFile(QStringLiteral("Downloads/movie.mov"), 9000);
        QCOMPARE(container.read(downloadsItemsProvider).value().size(), 1);
        // Recorded as published: a small folder may be rescanned before invalidate() returns.
        QList<AsyncValue<QList<ScannerItemEntity>>> published;
        auto subscription = container.listen(downloadsItemsProvider,
                                             [&] { published.append(container.read(downloadsItemsProvider)); });
        container.invalidate(downloadsItemsProvider);
        QTRY_VERIFY(container.read(downloadsItemsProvider).isData());
        QVERIFY(!published.isEmpty());
        QVERIFY(published.first().isRefreshing());
        QCOMPARE(published.first().value().size(), 1);
        QCOMPARE(container.read(downloadsItemsProvider).value().first().name, QStringLiteral("movie.mov"));
    }

    void scanningAHundredThousandFilesNeverStallsTheEventLoop() {
        test::TempHome home;
        const QString big = home.mkdir(QStringLiteral("Library/Caches")) + QStringLiteral("/BigCache");
        const qint64 expected = generateTree(big, 200, 500);
        QVERIFY(expected > 0);
        home.writeFile(QStringLiteral("Library/Caches/small"), 10);
        ProviderContainer container;

        QElapsedTimer clock;
        clock.start();
        test::EventLoopChecker checker;
        const auto caches = test::await(container.future(cacheItemsProvider));
        checker.stop();
        const qint64 elapsed = clock.elapsed();

        QCOMPARE(caches.value->size(), 2);
        QCOMPARE(caches.value->first().name, QStringLiteral("BigCache"));
        QCOMPARE(caches.value->first().size, expected);
        qInfo("scan of 100,000 files: %lld ms, %d loop turns, longest gap %lld ms", elapsed, checker.ticks(),
              checker.longestGapMs());
        QVERIFY(checker.ticks() > 0);
        QVERIFY2(checker.longestGapMs() < 50, qPrintable(QStringLiteral("gap %1 ms").arg(checker.longestGapMs())));
    }
};

QTEST_GUILESS_MAIN(TestScannerProviders)
#include "test_scanner_providers.moc"
