/*
 * Checks how scanned entries are grouped into applications, in three layers: the naming and
 * category rules on plain strings, analyzeStorage on hand-made lists, and storageAnalysisProvider
 * in a ProviderContainer. The lists come from item(), and the provider tests feed theirs in by
 * overriding the scan providers with coroutines, so nothing is read from disk. Results pass
 * through describe(), which turns them into text so that one comparison covers order, sums,
 * categories and paths together.
 */
#include "core/failure.h"
#include "features/scanner/domain/usecases/storage_analysis.h"
#include "features/scanner/presentation/providers/scanner_providers.h"
#include "features/scanner/presentation/providers/storage_analysis_provider.h"
#include "support/await.h"
#include "support/no_retries.h"

#include <QTest>

#include <chrono>

using namespace zazo;
using namespace std::chrono_literals;

namespace {

// The path joins folder and name, so entries with the same name in two folders keep distinct paths
// while still falling into one application.
ScannerItemEntity item(const QString &folder, const QString &name, qint64 size,
                       ScannerItemType type = ScannerItemType::directory) {
    return ScannerItemEntity{folder + QLatin1Char('/') + name, size, type, name};
}

// Gives one line per application in the order received, so a wrong sort fails the comparison as
// surely as a wrong sum. The paths in brackets also keep their order.
QString describe(const QList<AppUsageEntity> &apps) {
    QStringList out;
    for (const auto &app : apps) {
        QStringList paths;
        for (const auto &entry : app.items) paths << entry.path;
        // Name and size are filled in by separate arg() calls, so a test name must not contain a
        // marker such as %2: the next call would replace it.
        out << QStringLiteral("%1 %2 %3 [%4]").arg(app.name).arg(app.totalSize).arg(toString(app.category), paths.join(u','));
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace

class TestStorageAnalysis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The category column belongs to the key, not to the raw name. For "com.apple.SafariService"
    // the last part is "SafariService", the suffix goes, and the remaining "Safari" is what gets
    // classified.
    void groupingKeyAndCategory_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("category");
        QTest::newRow("reverse domain") << "com.google.Chrome" << "Chrome" << "AppCategory.browser";
        QTest::newRow("lower-case last part") << "org.mozilla.firefox" << "Firefox" << "AppCategory.browser";
        QTest::newRow("xcode") << "com.apple.dt.Xcode" << "Xcode" << "AppCategory.development";
        QTest::newRow("code inside a name") << "com.microsoft.VSCode" << "VSCode" << "AppCategory.development";
        // Only the last part survives, so nothing of "spotify" is left for the classifier to see.
        QTest::newRow("client") << "com.spotify.client" << "Client" << "AppCategory.other";
        QTest::newRow("io prefix") << "io.example.tool" << "Tool" << "AppCategory.other";
        // The prefix must be one of the accepted ones in exact case, and at least three parts are
        // needed; otherwise the name is its own key, as in the next two rows.
        QTest::newRow("other prefix stays whole") << "net.example.tool" << "net.example.tool" << "AppCategory.other";
        QTest::newRow("prefix is exact") << "Com.example.tool" << "Com.example.tool" << "AppCategory.other";
        QTest::newRow("two parts stay whole") << "com.apple" << "com.apple" << "AppCategory.other";
        QTest::newRow("last of many parts") << "com.apple.Safari.SafeBrowsing" << "SafeBrowsing" << "AppCategory.other";
        QTest::newRow("log file") << "com.example.tool.log" << "Log" << "AppCategory.other";
        QTest::newRow("digit first") << "com.example.1password" << "1password" << "AppCategory.other";
        // Empty parts count towards the three: "com.example." splits into "com", "example" and "",
        // and the empty last part becomes an empty key.
        QTest::newRow("empty last part") << "com.example." << "" << "AppCategory.other";
        QTest::newRow("empty middle parts count") << "com..x" << "X" << "AppCategory.other";
        QTest::newRow("service suffix") << "NotificationService" << "Notification" << "AppCategory.other";
        QTest::newRow("service not at end") << "ServiceHub" << "ServiceHub" << "AppCategory.other";
        // An ending "Service" triggers the removal, which is not limited to one occurrence:
        // "ServiceService" becomes empty, not "Service". "ServiceHub" does not end in it and stays
        // whole.
        QTest::newRow("every service goes") << "ServiceService" << "" << "AppCategory.other";
        QTest::newRow("service after key rule") << "com.apple.SafariService" << "Safari" << "AppCategory.browser";
        // Keywords match anywhere inside the key, not as whole words, which is why this ordinary
        // word and the next one count as browsers.
        QTest::newRow("browser before development") << "searchd" << "searchd" << "AppCategory.browser";
        QTest::newRow("edge inside knowledge") << "knowledge" << "knowledge" << "AppCategory.browser";
        QTest::newRow("simulator") << "CoreSimulator" << "CoreSimulator" << "AppCategory.development";
        QTest::newRow("creative") << "Adobe" << "Adobe" << "AppCategory.creative";
        QTest::newRow("creative with blank") << "Final Cut Pro" << "Final Cut Pro" << "AppCategory.creative";
        QTest::newRow("derived data") << "MyApp-abcdefghij" << "MyApp-abcdefghij" << "AppCategory.other";
        QTest::newRow("derived data with keyword") << "Figma-xyz" << "Figma-xyz" << "AppCategory.creative";
    }
    void groupingKeyAndCategory() {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QFETCH(QString, category);
        QCOMPARE(appGroupingKey(name), key);
        QCOMPARE(toString(classifyApp(appGroupingKey(name))), category);
    }

    void mergesAcrossFoldersLargestFirst() {
        // Safari's larger entry is in the logs, yet its cache path comes first in the result:
        // paths follow the argument order caches, logs, derived data, not size.
        const ScannerItemList caches = {item("/C", "com.apple.Safari", 500), item("/C", "com.google.Chrome", 300),
                                        item("/C", "Figma", 40)};
        // A size of -1 is neither dropped nor raised to zero; it becomes the application's total
        // and sorts last.
        const ScannerItemList logs = {item("/L", "Safari", 700), item("/L", "dangling", -1, ScannerItemType::file),
                                      item("/L", "com.google.Chrome", 1)};
        const ScannerItemList derived = {item("/D", "Figma", 100)};
        const auto apps = analyzeStorage(caches, logs, derived);
        QCOMPARE(describe(apps), QStringLiteral("Safari 1200 AppCategory.browser [/C/com.apple.Safari,/L/Safari]\n"
                                                "Chrome 301 AppCategory.browser [/C/com.google.Chrome,/L/com.google.Chrome]\n"
                                                "Figma 140 AppCategory.creative [/C/Figma,/D/Figma]\n"
                                                "dangling -1 AppCategory.other [/L/dangling]"));
        // 1200 / 1024 is about 1.17, shown with one decimal.
        QCOMPARE(apps.first().formattedSize(), QStringLiteral("1.2 KB"));
        QVERIFY(analyzeStorage({}, {}, {}).isEmpty());
    }

    void holderWaitsForTheThreeScansAndRecomputes() {
        // The overrides capture these two lists by reference, so a later assignment is what the
        // next scan returns. They are declared before the container and therefore outlive it.
        ScannerItemList caches = {item("/C", "com.google.Chrome", 10)};
        ScannerItemList logs = {item("/L", "Chrome", 5), item("/L", "CoreSimulator", 50)};
        const ScannerItemList derived = {item("/D", "MyApp-abc", 20)};
        int downloadsScans = 0;
        ProviderContainer container({
            // Copies: co_return would move out of the lists captured by reference.
            cacheItemsProvider.overrideWith([&caches](Ref) -> QCoro::Task<ScannerItemList> { co_return ScannerItemList(caches); }),
            logItemsProvider.overrideWith([&logs](Ref) -> QCoro::Task<ScannerItemList> { co_return ScannerItemList(logs); }),
            xcodeItemsProvider.overrideWith([derived](Ref) -> QCoro::Task<ScannerItemList> { co_return derived; }),
            downloadsItemsProvider.overrideWith([&downloadsScans](Ref) -> QCoro::Task<ScannerItemList> {
                // An empty result would leave the figures unchanged, so only this counter can
                // reveal a scan of Downloads.
                ++downloadsScans;
                co_return ScannerItemList{};
            }),
        });
        auto first = test::await(container.future(storageAnalysisProvider));
        // Chrome is scanned first but comes last, because its 10 + 5 = 15 is the smallest total.
        QCOMPARE(describe(*first.value), QStringLiteral("CoreSimulator 50 AppCategory.development [/L/CoreSimulator]\n"
                                                        "MyApp-abc 20 AppCategory.other [/D/MyApp-abc]\n"
                                                        "Chrome 15 AppCategory.browser [/C/com.google.Chrome,/L/Chrome]"));

        logs = {item("/L", "Chrome", 500)};
        bool wentLoading = false;
        // The listener is in place before the invalidation and latches the loading state, which a
        // later read could miss. The check straight after invalidate() runs without an event loop
        // turn, so dependents must turn to loading synchronously.
        auto subscription = container.listen(storageAnalysisProvider, [&] {
            wentLoading = wentLoading || container.read(storageAnalysisProvider).isLoading();
        });
        container.invalidate(logItemsProvider);
        QVERIFY(wentLoading);
        QTRY_VERIFY(container.read(storageAnalysisProvider).isData());
        // Only the logs were invalidated: Chrome is now 10 from the caches plus 500, and
        // CoreSimulator is gone with the old list.
        QCOMPARE(describe(container.read(storageAnalysisProvider).value()),
                 QStringLiteral("Chrome 510 AppCategory.browser [/C/com.google.Chrome,/L/Chrome]\n"
                                "MyApp-abc 20 AppCategory.other [/D/MyApp-abc]"));
        QCOMPARE(downloadsScans, 0); // Downloads takes no part
    }

    void firstFailureInFolderOrderWins() {
        ProviderContainer container({
            cacheItemsProvider.overrideWith([](Ref) -> QCoro::Task<ScannerItemList> { co_return ScannerItemList{}; }),
            logItemsProvider.overrideWith([](Ref) -> QCoro::Task<ScannerItemList> {
                // The co_return after the throw is never reached, but it makes the lambda a
                // coroutine, so the exception is kept in the task instead of escaping from the
                // call.
                throw Failure(QStringLiteral("logs failed"));
                co_return ScannerItemList{};
            }),
            xcodeItemsProvider.overrideWith([](Ref) -> QCoro::Task<ScannerItemList> {
                throw Failure(QStringLiteral("xcode failed"));
                co_return ScannerItemList{};
            }),
        });
        test::noRetries(container);
        const auto result = test::await(container.future(storageAnalysisProvider));
        QVERIFY(!result.value);
        QCOMPARE(failureText(result.error), QStringLiteral("Exception: logs failed"));
        QTRY_VERIFY(container.read(storageAnalysisProvider).isError());
        QCOMPARE(container.read(storageAnalysisProvider).errorText(), QStringLiteral("Exception: logs failed"));
    }
};

// No widgets are used, but awaiting and the QTRY macros need an event loop, which the
// QCoreApplication created here supplies.
QTEST_GUILESS_MAIN(TestStorageAnalysis)
#include "test_storage_analysis.moc"
