/*
 * Drives the scanner's selection table and its batch removals through a ProviderContainer, and
 * checks what listeners are told as well as what the table ends up holding. Each test builds its
 * own container, so no selection or progress carries over. Where timing matters, a fake data
 * source waits at a gate for each entry, and the test acts while the removal is held there; one
 * test instead lets the real data source work on files under a temporary home. A removal takes its
 * entries from the selection and reports through deleteProgressProvider, and entries of the run
 * that failed or never started stay selected.
 */
#include "fake_scanner_datasource.h"
#include "features/scanner/domain/entities/removal_tally.h"
#include "features/scanner/presentation/providers/scanner_controller.h"
#include "features/scanner/presentation/providers/scanner_providers.h"
#include "support/await.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <cerrno>

using namespace zazo;

namespace {

const SelectionKey downloads = SelectionKey::section(SectionId::downloads);
const SelectionKey userCaches = SelectionKey::section(SectionId::userCaches);
const SelectionKey userLogs = SelectionKey::section(SectionId::userLogs);

// The counts stay in front of the word when idle, so a reset state reads "0/0 idle" and an idle
// record with old counts left in it would not match.
QString progressText(const BatchProgressState &state) {
    return QStringLiteral("%1/%2%3").arg(state.processed).arg(state.total).arg(state.isRunning ? "" : " idle");
}

// Every progress record the holder publishes, as "processed/total" ("0/0 idle" for idle).
struct ProgressLog {
    // The callback holds this log's address and a reference to the container, so the log must stay
    // where it was built and be declared after the container. Reading the provider at each
    // notification is what makes the list a history and not just the last state.
    ProgressLog(ProviderContainer &container)
        : subscription(container.listen(deleteProgressProvider, [this, &container] {
              records << progressText(container.read(deleteProgressProvider));
          })) {}
    // Declared before the subscription, so it is built first and destroyed after it: a
    // notification that arrives while the subscription lives finds a list to append to.
    QStringList records;
    Subscription subscription;
};

} // namespace

class TestScannerController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void selectionEditsReplaceTheTable() {
        ProviderContainer container;
        auto &controller = container.notifier(scannerControllerProvider);
        int changes = 0;
        auto subscription = container.listen(scannerControllerProvider, [&] { ++changes; });
        const SelectionKey key = userCaches;

        controller.toggleSelection(key, QStringLiteral("/a"));
        const SelectionTable withA = container.read(scannerControllerProvider);
        controller.toggleSelection(key, QStringLiteral("/a"));
        QCOMPARE(container.read(scannerControllerProvider).value(key), QStringList{});
        QCOMPARE(withA.value(key), QStringList{"/a"}); // a published table never changes afterwards
        // One notification for each toggle, first on and then off.
        QCOMPARE(changes, 2);

        // "/y" comes in twice, as the second and fourth path. One toggle takes out both and leaves
        // "/x" and "/z"; the next adds a single "/y" at the end instead of restoring its old
        // place.
        controller.selectAll(key, {"/x", "/y", "/z", "/y"});
        controller.toggleSelection(key, QStringLiteral("/y")); // every occurrence goes
        QCOMPARE(container.read(scannerControllerProvider).value(key), (QStringList{"/x", "/z"}));
        controller.toggleSelection(key, QStringLiteral("/y"));
        QCOMPARE(container.read(scannerControllerProvider).value(key), (QStringList{"/x", "/z", "/y"}));

        // Gives a second key a path, to show that replacing and clearing the list of userCaches
        // leaves other keys alone.
        controller.toggleSelection(downloads, QStringLiteral("/d"));
        controller.selectAll(key, {"/only"}); // replaces what was there
        QCOMPARE(container.read(scannerControllerProvider).value(key), QStringList{"/only"});
        controller.deselectAll(key);
        const SelectionTable table = container.read(scannerControllerProvider);
        // A cleared key stays in the table with an empty list. contains() is needed to show this,
        // because value() also gives an empty list for a key that is absent.
        QVERIFY(table.contains(key));
        QVERIFY(table.value(key).isEmpty());
        QCOMPARE(table.value(downloads), QStringList{"/d"});
        // Two changes came from the first pair of toggles. The other six are the two selectAll
        // calls, the two toggles of "/y", the toggle on downloads and the clearing: one
        // notification per edit.
        QCOMPARE(changes, 8);
    }

    // An application that shares its name with a page keeps a selection of its own.
    void applicationAndPageKeysStayApart() {
        ProviderContainer container;
        auto &controller = container.notifier(scannerControllerProvider);
        controller.selectAll(downloads, {"/d"});
        controller.selectAll(SelectionKey::application(QStringLiteral("Downloads")), {"/app"});
        // Clearing a key that was never selected still enters it with an empty list. That makes
        // three keys below: the downloads section and the two applications, while the userCaches
        // section stays absent.
        controller.deselectAll(SelectionKey::application(QStringLiteral("User Caches")));
        const SelectionTable table = container.read(scannerControllerProvider);
        QCOMPARE(table.value(downloads), QStringList{"/d"});
        QCOMPARE(table.value(SelectionKey::application(QStringLiteral("Downloads"))), QStringList{"/app"});
        QVERIFY(!table.contains(userCaches));
        QCOMPARE(table.size(), 3);
    }

    // Any set of paths prunes any key: what is not listed leaves, the rest keeps its order,
    // other keys are untouched, and a prune that drops nothing publishes nothing.
    void keepOnlyDropsWhatIsNotListed() {
        ProviderContainer container;
        auto &controller = container.notifier(scannerControllerProvider);
        const SelectionKey caches = SelectionKey::section(SectionId::devCaches);
        controller.selectAll(caches, {"npm", "/c/old", "yarn", "/c/new"});
        controller.selectAll(downloads, {"/d"});
        // Counting starts after the two selectAll calls, so only prunes are counted.
        int changes = 0;
        auto subscription = container.listen(scannerControllerProvider, [&] { ++changes; });

        controller.keepOnly(userLogs, {}); // no list under the key
        // All four selected entries are listed, in another order and with "pnpm" besides. Nothing
        // is dropped, and the extra name is not added to the selection.
        controller.keepOnly(caches, {"npm", "yarn", "/c/old", "/c/new", "pnpm"});
        QCOMPARE(changes, 0);

        // The order kept is that of the selection, not of the argument: "npm" stood before
        // "/c/new" and still does, though they are passed the other way round. "/c/gone" was never
        // selected and does not appear.
        controller.keepOnly(caches, {"/c/new", "npm", "/c/gone"});
        const SelectionTable table = container.read(scannerControllerProvider);
        QCOMPARE(table.value(caches), (QStringList{"npm", "/c/new"}));
        QCOMPARE(table.value(downloads), QStringList{"/d"});
        QVERIFY(!table.contains(userLogs));
        QCOMPARE(changes, 1);

        // An empty list drops the two entries that remain and publishes once. The repeat finds
        // nothing to drop, so the count stays at 2.
        controller.keepOnly(caches, {});
        QVERIFY(container.read(scannerControllerProvider).value(caches).isEmpty());
        controller.keepOnly(caches, {});
        QCOMPARE(changes, 2);
    }

    // Covers two kinds of empty selection: downloads has no list in the table, while userLogs has
    // one without entries. Both removals must complete with a default report and never reach the
    // data source.
    void emptyRemovalPublishesNothing() {
        auto fake = std::make_shared<test::FakeScannerDatasource>();
        ProviderContainer container({scannerDatasourceProvider.overrideWithValue(fake)});
        auto &controller = container.notifier(scannerControllerProvider);
        // This edit changes the table, so it comes before the listener is attached; otherwise it
        // could be counted against the removals.
        controller.deselectAll(userLogs);
        ProgressLog progress(container);
        int tableChanges = 0;
        auto subscription = container.listen(scannerControllerProvider, [&] { ++tableChanges; });

        QCOMPARE(test::awaitValue(controller.deleteSelected(downloads, false)), BatchReport{});
        QCOMPARE(test::awaitValue(controller.deleteSelected(userLogs, true)), BatchReport{});
        QVERIFY(progress.records.isEmpty());
        QCOMPARE(tableChanges, 0);
        QVERIFY(fake->calls.isEmpty());
    }

    void removesEachEntryAndCountsMissingOnes_data() {
        QTest::addColumn<bool>("permanent");
        QTest::newRow("move to Trash") << false;
        QTest::newRow("delete permanently") << true;
    }
    // The entry that is gone cannot be removed: it counts as handled in the progress and as
    // failed in the report, with the system's reason under its name, and stays selected until
    // a list without it arrives.
    void removesEachEntryAndCountsMissingOnes() {
        QFETCH(bool, permanent);
        test::TempHome home;
        // A move to Trash fails when this folder is absent, so it is made first. The permanent row
        // must leave it empty.
        home.mkdir(QStringLiteral(".Trash"));
        const QString first = home.writeFile(QStringLiteral("Downloads/first.zip"), 10);
        const QString missing = home.path() + QStringLiteral("/Downloads/gone.dmg");
        // writeFile returns the path of the inner file. Chopping the 10 characters of "/inner.txt"
        // leaves the folder Downloads/third, so the third entry is a whole tree.
        const QString third = home.writeFile(QStringLiteral("Downloads/third/inner.txt"), 30).chopped(10);
        ProviderContainer container; // the real data source, through the repository's use cases
        auto &controller = container.notifier(scannerControllerProvider);
        controller.selectAll(downloads, {first, missing, third});
        controller.toggleSelection(userLogs, QStringLiteral("/logs/kept"));
        ProgressLog progress(container);

        const BatchReport report = test::awaitValue(controller.deleteSelected(downloads, permanent));
        // The tally puts failures before the number of entries: one of three failed.
        QCOMPARE(RemovalTally::of(report), (RemovalTally{1, 3}));
        // The expected reason is taken from fromErrno, so the check follows the system's own
        // wording for ENOENT.
        QCOMPARE(report.reasonLines(PageLanguage::english),
                 QStringList{QStringLiteral("gone.dmg: ") + FileOutcome::fromErrno(ENOENT).reason});
        QVERIFY(!report.stopped);
        QCOMPARE(progress.records, (QStringList{"0/3", "1/3", "2/3", "3/3", "0/0 idle"}));
        const SelectionTable table = container.read(scannerControllerProvider);
        QCOMPARE(table.value(downloads), QStringList{missing});
        QCOMPARE(table.value(userLogs), QStringList{"/logs/kept"});
        QVERIFY(!QFileInfo::exists(first));
        QVERIFY(!QFileInfo::exists(third));
        // Listing by name gives a fixed order to compare. An empty Trash in the permanent row
        // tells a deletion from a move.
        const QStringList inTrash = QDir(home.path() + QStringLiteral("/.Trash")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        QCOMPARE(inTrash, (permanent ? QStringList{} : QStringList{"first.zip", "third"}));
    }

    // The entries to remove are fixed when the removal starts. "/d/3" is selected while the first
    // entry waits at the gate, too late to join, so it must not show up among the data source's
    // calls.
    void selectionMadeDuringARemovalSurvivesIt() {
        auto fake = std::make_shared<test::FakeScannerDatasource>();
        test::Gate gate;
        fake->gate = &gate;
        ProviderContainer container({scannerDatasourceProvider.overrideWithValue(fake)});
        auto &controller = container.notifier(scannerControllerProvider);
        controller.selectAll(downloads, {"/d/1", "/d/2"});

        // The call runs as far as the closed gate before it returns, so the first entry has
        // already reached the data source on the next line. The task is kept and awaited further
        // down.
        QCoro::Task<BatchReport> removal = controller.deleteSelected(downloads, false);
        QCOMPARE(fake->calls, QStringList{"trash /d/1"});
        controller.toggleSelection(userLogs, QStringLiteral("/l/1"));
        controller.toggleSelection(downloads, QStringLiteral("/d/3")); // not part of this removal
        QVERIFY(container.read(deleteProgressProvider).isRunning);
        // One opening lets one entry through. The next call follows once the event loop has run,
        // hence the waiting comparison before the gate is opened again.
        gate.open();
        QTRY_COMPARE(fake->calls.size(), 2);
        gate.open();
        // A QCoro::Task can be moved but not copied, so it is handed over to the await.
        QCOMPARE(RemovalTally::of(test::awaitValue(std::move(removal))), (RemovalTally{0, 2}));

        QCOMPARE(fake->calls, (QStringList{"trash /d/1", "trash /d/2"}));
        const SelectionTable table = container.read(scannerControllerProvider);
        QCOMPARE(table.value(userLogs), QStringList{"/l/1"});
        QVERIFY(table.value(downloads).isEmpty());
        QCOMPARE(container.read(deleteProgressProvider), BatchProgressState{});
    }

    // Two removals under different keys, started back to back, take turns: the second begins when
    // the first is through. Each keeps its own mode, Trash for one and permanent deletion for the
    // other.
    void overlappingRemovalsEachHandleTheirOwnEntries() {
        auto fake = std::make_shared<test::FakeScannerDatasource>();
        test::Gate gate;
        fake->gate = &gate;
        ProviderContainer container({scannerDatasourceProvider.overrideWithValue(fake)});
        auto &controller = container.notifier(scannerControllerProvider);
        controller.selectAll(SelectionKey::application(QStringLiteral("Chrome")), {"/c/1", "/c/2"});
        controller.selectAll(SelectionKey::application(QStringLiteral("Xcode")), {"/x/1", "/x/2", "/x/3"});
        controller.selectAll(userCaches, {"/u/1"});
        ProgressLog progress(container);

        QCoro::Task<BatchReport> chrome = controller.deleteSelected(SelectionKey::application(QStringLiteral("Chrome")), false);
        QCoro::Task<BatchReport> xcode = controller.deleteSelected(SelectionKey::application(QStringLiteral("Xcode")), true);
        QCOMPARE(fake->calls, QStringList{"trash /c/1"}); // never two entries at once
        // Five entries in all, with the first already at the gate. Four openings bring on calls 2
        // to 5 (released = 1 waits for 2 calls, released = 4 for 5), and the opening after the
        // loop lets the last entry finish.
        for (int released = 1; released < 5; ++released) {
            gate.open();
            QTRY_COMPARE(fake->calls.size(), released + 1); // one by one, never two at once
        }
        gate.open();
        QCOMPARE(RemovalTally::of(test::awaitValue(std::move(chrome))), (RemovalTally{0, 2}));
        QCOMPARE(RemovalTally::of(test::awaitValue(std::move(xcode))), (RemovalTally{0, 3}));

        QCOMPARE(fake->calls,
                 (QStringList{"trash /c/1", "trash /c/2", "delete /x/1", "delete /x/2", "delete /x/3"}));
        // The two runs do not mix in the one progress provider: the first goes idle before the
        // second publishes "0/3".
        QCOMPARE(progress.records,
                 (QStringList{"0/2", "1/2", "2/2", "0/0 idle", "0/3", "1/3", "2/3", "3/3", "0/0 idle"}));
        const SelectionTable table = container.read(scannerControllerProvider);
        QVERIFY(table.value(SelectionKey::application(QStringLiteral("Chrome"))).isEmpty());
        QVERIFY(table.value(SelectionKey::application(QStringLiteral("Xcode"))).isEmpty());
        QCOMPARE(table.value(userCaches), QStringList{"/u/1"});
    }

    // Stop lets the move under way finish and starts no other; what never started stays
    // selected, and the report says how far the run got.
    void stopEndsTheRemovalAfterTheEntryUnderWay() {
        auto fake = std::make_shared<test::FakeScannerDatasource>();
        test::Gate gate;
        fake->gate = &gate;
        ProviderContainer container({scannerDatasourceProvider.overrideWithValue(fake)});
        auto &controller = container.notifier(scannerControllerProvider);
        controller.selectAll(downloads, {"/d/1", "/d/2", "/d/3"});
        ProgressLog progress(container);

        QCoro::Task<BatchReport> removal = controller.deleteSelected(downloads, false);
        QCOMPARE(fake->calls, QStringList{"trash /d/1"});
        // Asked for while "/d/1" is held at the gate and two entries have yet to start. The
        // request shows in the progress state at once, before the entry is finished.
        container.notifier(deleteProgressProvider).requestStop();
        QVERIFY(container.read(deleteProgressProvider).stopRequested);
        // One opening has to be enough. If a second entry were started, it would wait at the
        // closed gate and the call list below would show it.
        gate.open();
        const BatchReport report = test::awaitValue(std::move(removal));

        QCOMPARE(fake->calls, QStringList{"trash /d/1"});
        QVERIFY(report.stopped);
        QCOMPARE(report.stoppedText(PageLanguage::english), QStringLiteral("Stopped after 1 of 3."));
        QCOMPARE(report.stoppedText(PageLanguage::portuguese), QStringLiteral("Interrompido após 1 de 3."));
        QCOMPARE(container.read(scannerControllerProvider).value(downloads), (QStringList{"/d/2", "/d/3"}));
        // The repeated "0/3" is the stop request, which changes only a flag that progressText does
        // not print. The entry under way then counts as "1/3", and the run goes idle without
        // reaching "2/3".
        QCOMPARE(progress.records, (QStringList{"0/3", "0/3", "1/3", "0/0 idle"}));
    }
};

// No window system is needed, but the application object is: the awaits and the QTRY checks run on
// its event loop.
QTEST_GUILESS_MAIN(TestScannerController)
#include "test_scanner_controller.moc"
