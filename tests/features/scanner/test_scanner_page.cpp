/*
 * Drives a scanner category page, and the home window that holds such pages, with mouse clicks,
 * then checks the widgets, the controller's selection and the files on disk. A test first prepares
 * its folders, either on disk in a temporary home or as lists in a fake data source, and then
 * builds the page, which starts scanning by itself. Results arrive through the event loop, so the
 * tests poll with the QTRY_ macros before they compare directly. Gates in the fake hold a scan or
 * a move halfway, so that the state in between can be examined.
 */
#include "fake_scanner_datasource.h"
#include "core/failure.h"
#include "features/scanner/presentation/pages/home_page.h"
#include "features/scanner/presentation/pages/scanner_page.h"
#include "features/scanner/presentation/providers/scanner_controller.h"
#include "features/scanner/presentation/providers/scanner_providers.h"
#include "features/scanner/presentation/widgets/file_list_widget.h"
#include "features/scanner/presentation/widgets/scanner_item_model.h"
#include "services/update_service.h"
#include "support/fake_update_service.h"
#include "support/no_retries.h"
#include "support/scoped_env.h"
#include "support/temp_home.h"
#include "widgets/batch_progress_panel.h"
#include "widgets/batch_report_view.h"
#include "widgets/blocking_overlay.h"
#include "widgets/elided_label.h"
#include "widgets/failure_line.h"
#include "widgets/material_icon.h"
#include "widgets/page_toolbar.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <cerrno>

using namespace zazo;

namespace {

// The page's size texts count in the same steps of 1024: 1 + 3 of these are 4194304 bytes, shown
// as "4.0 MB".
constexpr qint64 kMiB = 1024 * 1024;
const QString kTitle = QStringLiteral("User Caches");

// One category page on its own container, shown at a realistic size.
struct PageFixture {
    // Declared before the page and so destroyed after it: the page is built on a reference to this
    // container.
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<ScannerPage> page;

    // Retries are turned off before the page exists, because building and showing the page sets
    // off the first scan. The page has to be shown for the isVisible() checks, and the fixed size
    // leaves long lists something to scroll.
    explicit PageFixture(std::vector<Override> overrides = {}) {
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        test::noRetries(*container);
        page = std::make_unique<ScannerPage>(*container, kTitle, ScannerType::cache);
        page->resize(700, 500);
        page->show();
    }

    FileListWidget *list() const { return page->fileList(); }
    int rows() const { return list()->model()->rowCount(); }
    // Read from the controller, not from the list's model, so a test sees the state a removal
    // works from. It is a copy holding full paths, and stays as it was when the selection changes
    // later.
    QStringList selection() const { return container->read(scannerControllerProvider).value(SelectionKey::section(SectionId::userCaches)); }
    // The error text takes the list's place as the body when a scan fails; an empty folder still
    // shows the list.
    bool showsList() const { return page->currentBody() == list(); }

    // Looks the row up again on each call, since a rescan may move entries. Gives -1 when no row
    // has that name.
    int rowOf(const QString &name) const {
        for (int row = 0; row < rows(); ++row)
            if (list()->model()->item(row).name == name) return row;
        return -1;
    }
    // Scrolls first, because a click outside the viewport would hit nothing, and asks for the
    // checkbox's rectangle afterwards, since scrolling moves it. A row already in view is not
    // scrolled, which refreshKeepsListAndScroll() relies on. A failed QVERIFY2 leaves just this
    // helper; the calling test runs on with the failure recorded.
    void clickCheckbox(const QString &name) const {
        const int row = rowOf(name);
        QVERIFY2(row >= 0, qPrintable(name));
        list()->listView()->scrollTo(list()->model()->index(row));
        QTest::mouseClick(list()->listView()->viewport(), Qt::LeftButton, {}, list()->checkboxRect(row).center());
    }
    // Clicks the toolbar's button instead of triggering the action, so the link between the two is
    // tested as well.
    void press(QAction *action) const { QTest::mouseClick(page->toolbar()->buttonFor(action), Qt::LeftButton); }
    QString summary() const { return page->selectionSummary()->text(); }
};

// The home window's update check stays off the network.
ScannerItemEntity entry(const QString &name, qint64 size) {
    // The path lies under Caches whatever folder the entry is listed in. The logs test uses it
    // too, as the fake is filled by folder key and the entries' own paths need not match it.
    return {QStringLiteral("/home/Library/Caches/") + name, size, ScannerItemType::directory, name};
}

} // namespace

// Slots with a _data partner run once per row of it. A test makes its own folders and container,
// so the slots do not depend on their order.
class TestScannerPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Ticking, the summary line, select-all by count and its icon and tooltip.
    void selectionAndSelectAll() {
        test::TempHome home;
        // Sizes are chosen so that each pair has its own sum: 1 + 2 = 3, 1 + 3 = 4 and 2 + 3 = 5.
        // The summary thus tells which two were ticked.
        home.writeFile(QStringLiteral("Library/Caches/small"), 1 * kMiB);
        home.writeFile(QStringLiteral("Library/Caches/middle"), 2 * kMiB);
        home.writeFile(QStringLiteral("Library/Caches/large"), 3 * kMiB);
        // Built after the files are written: a finished scan is not repeated until something asks
        // for a refresh.
        PageFixture f;
        QTRY_COMPARE(f.rows(), 3);
        QVERIFY(f.showsList());
        QVERIFY(!f.page->actionBar()->isVisible());
        // The icon's name is its MaterialIcon code written in hexadecimal, which lets the test
        // tell icons apart without comparing pixels.
        QCOMPARE(f.page->selectAllAction()->icon().name(), QString::number(MaterialIcon::checkBoxOutlineBlank, 16));

        // Clicking elsewhere on a row ticks nothing.
        const QRect firstRow = f.list()->listView()->visualRect(f.list()->model()->index(0));
        QTest::mouseClick(f.list()->listView()->viewport(), Qt::LeftButton, {}, firstRow.center());
        QCOMPARE(f.selection(), QStringList{});

        f.clickCheckbox(QStringLiteral("small"));
        f.clickCheckbox(QStringLiteral("large"));
        // The bar appears once the page has heard of the new selection, hence the wait; the
        // summary below can then be compared at once.
        QTRY_VERIFY(f.page->actionBar()->isVisible());
        QCOMPARE(f.summary(), QStringLiteral("2 items selected (4.0 MB)"));
        QCOMPARE(f.list()->model()->index(f.rowOf(QStringLiteral("large"))).data(Qt::CheckStateRole).toInt(),
                 int(Qt::Checked));
        // Two of three are ticked, and a partial selection still offers to select the rest.
        QCOMPARE(f.page->selectAllAction()->toolTip(), QStringLiteral("Select All"));

        f.press(f.page->selectAllAction()); // counts differ: all three, in list order
        QTRY_COMPARE(f.selection().size(), 3);
        // Item 0 is "large", as scans list the biggest entry first, while "small" was ticked
        // first. Finding "large" in front shows that the selection was replaced by the list's
        // order, not extended.
        QCOMPARE(f.selection().first(), f.list()->model()->item(0).path);
        QTRY_COMPARE(f.summary(), QStringLiteral("3 items selected (6.0 MB)"));
        QCOMPARE(f.page->selectAllAction()->icon().name(), QString::number(MaterialIcon::checkBox, 16));
        QCOMPARE(f.page->selectAllAction()->toolTip(), QStringLiteral("Deselect All"));

        // Now the counts are equal, 3 and 3, so the same button clears the selection.
        f.press(f.page->selectAllAction());
        QTRY_COMPARE(f.selection(), QStringList{});
        QTRY_VERIFY(!f.page->actionBar()->isVisible());
        QCOMPARE(f.page->selectAllAction()->toolTip(), QStringLiteral("Select All"));
    }

    // One row per way a removal can end. An empty "failure" stands for success and decides in
    // removal() whether the selection, the action bar and the failure line are expected to stay.
    void removal_data() {
        QTest::addColumn<bool>("permanent");
        QTest::addColumn<bool>("trashExists");
        QTest::addColumn<QStringList>("expectedTrash");
        QTest::addColumn<int>("rowsLeft");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("reasons");
        // The trash is listed by name, so "large" comes before "small" although "small" was ticked
        // first.
        QTest::newRow("move to trash") << false << true << QStringList{"large", "small"} << 1 << QString() << QStringList{};
        QTest::newRow("delete permanently") << true << true << QStringList{} << 1 << QString() << QStringList{};
        // Nothing can be moved: the entries stay, ticked, and the page says so and why.
        const QString noTrash = FileOutcome::fromErrno(ENOENT).reason;
        // The reasons follow the order of ticking, "small" before "large", unlike the list, which
        // has the larger entry first. All three rows stay, because "middle" was not ticked and the
        // other two could not be moved.
        QTest::newRow("trash missing") << false << false << QStringList{} << 3
                                       << QStringLiteral("Could not remove 2 of 2 items.")
                                       << QStringList{"small: " + noTrash, "large: " + noTrash};
    }
    // Ticks two of three entries, removes them with the button the row asks for, and compares the
    // page with the disk.
    void removal() {
        QFETCH(bool, permanent);
        QFETCH(bool, trashExists);
        QFETCH(QStringList, expectedTrash);
        QFETCH(int, rowsLeft);
        QFETCH(QString, failure);
        QFETCH(QStringList, reasons);
        test::TempHome home;
        // Without this folder the move fails with ENOENT instead of creating it, which is the case
        // of the last row.
        if (trashExists) home.mkdir(QStringLiteral(".Trash"));
        home.writeFile(QStringLiteral("Library/Caches/small"), 1 * kMiB);
        home.writeFile(QStringLiteral("Library/Caches/middle"), 2 * kMiB);
        // A folder whose size comes from the file inside. It must reach the trash as one entry,
        // "large", not as its contents.
        home.writeFile(QStringLiteral("Library/Caches/large/inner.bin"), 3 * kMiB);
        PageFixture f;
        QTRY_COMPARE(f.rows(), 3);
        f.clickCheckbox(QStringLiteral("small"));
        f.clickCheckbox(QStringLiteral("large"));
        QTRY_VERIFY(f.page->actionBar()->isVisible());

        // Kept before the click, so that a failed removal can be held against the very same paths
        // in the same order.
        const QStringList selected = f.selection();
        QTest::mouseClick(permanent ? f.page->deleteButton() : f.page->trashButton(), Qt::LeftButton);
        // After a success the selection empties. After a failure it must still be there, so the
        // user can try again without ticking anew.
        QTRY_COMPARE(f.selection(), failure.isEmpty() ? QStringList{} : selected);
        QTRY_COMPARE(f.rows(), rowsLeft);
        QTRY_VERIFY(!f.page->overlay()->isActive());
        QTRY_COMPARE(f.page->actionBar()->isVisible(), !failure.isEmpty());
        QTRY_COMPARE(f.page->failureLine()->isVisible(), !failure.isEmpty());
        QCOMPARE(f.page->failureLine()->text(), failure);
        // Gathers the lines really on screen, so a reason that was built but left hidden fails the
        // test too.
        QStringList shownReasons;
        for (const QLabel *line : f.page->report()->reasonLines()) {
            QVERIFY(line->isVisible());
            shownReasons << line->text();
        }
        QCOMPARE(shownReasons, reasons);
        if (!failure.isEmpty()) { // until the user's own refresh
            f.press(f.page->refreshAction());
            QTRY_VERIFY(!f.page->failureLine()->isVisible());
        }
        // A right count alone could hide that the wrong two entries went.
        if (rowsLeft == 1) QCOMPARE(f.list()->model()->item(0).name, QStringLiteral("middle"));
        QDir trash(home.path() + QStringLiteral("/.Trash"));
        // Hidden entries are listed as well, so anything extra left in the trash would show. For a
        // missing trash folder the listing is empty, matching the last row.
        QCOMPARE(trash.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name), expectedTrash);
        // The disk must agree with the list: three rows left means that nothing was removed, one
        // row that "small" is gone from its folder.
        QCOMPARE(QFileInfo::exists(home.path() + QStringLiteral("/Library/Caches/small")), rowsLeft == 3);
    }

    // A selected entry that a rescan no longer finds leaves the selection: when a folder of
    // that name comes back (as caches do), "Delete Permanently" does not touch what nobody saw
    // ticked.
    void vanishedEntryLeavesTheSelection() {
        test::TempHome home;
        // writeFile() returns the full path, the same form the selection holds, so the two can be
        // compared directly.
        const QString kept = home.writeFile(QStringLiteral("Library/Caches/a"), 1 * kMiB);
        const QString gone = home.writeFile(QStringLiteral("Library/Caches/b"), 2 * kMiB);
        home.writeFile(QStringLiteral("Library/Caches/c"), 4 * kMiB);
        PageFixture f;
        QTRY_COMPARE(f.rows(), 3);
        f.clickCheckbox(QStringLiteral("a"));
        f.clickCheckbox(QStringLiteral("b"));
        QTRY_COMPARE(f.summary(), QStringLiteral("2 items selected (3.0 MB)"));

        // Removed behind the page's back; it learns of this through the refresh that follows.
        QVERIFY(QFile::remove(gone));
        f.press(f.page->refreshAction());
        QTRY_COMPARE(f.rows(), 2);
        QTRY_COMPARE(f.selection(), QStringList{kept});
        // The text has no singular form, so one entry reads "1 items".
        QTRY_COMPARE(f.summary(), QStringLiteral("1 items selected (1.0 MB)"));
        // One of two rows is ticked. Had "b" stayed in the selection, the counts would be 2 and 2
        // and the tooltip would read "Deselect All".
        QCOMPARE(f.page->selectAllAction()->toolTip(), QStringLiteral("Select All"));

        // Brings "b" back under its old path, now as a folder, without a refresh, so the page
        // still knows nothing of it.
        const QString back = home.writeFile(QStringLiteral("Library/Caches/b/new.db"), 10);
        QTest::mouseClick(f.page->deleteButton(), Qt::LeftButton);
        // The count is 2 before the click as well ("a" and "c"), so it is the next line that waits
        // for the deletion.
        QTRY_COMPARE(f.rows(), 2);
        QTRY_VERIFY(!QFileInfo::exists(kept));
        QVERIFY(QFileInfo::exists(back));
        QVERIFY(!f.page->failureLine()->isVisible());
    }

    // A refresh keeps the old rows, the selection and the scroll position on screen, with the
    // toolbar's working circle, until the new scan arrives.
    void refreshKeepsListAndScroll() {
        // Outlives the fixture, being declared first; the fake gets a plain pointer to it.
        test::Gate gate;
        auto fake = std::make_shared<test::FakeScannerDatasource>();
        ScannerItemList many;
        // Sizes fall from 1000 to 801, so the entries are already in the list's order and
        // "item100" sits in row 100.
        for (int i = 0; i < 200; ++i) many.append(entry(QStringLiteral("item%1").arg(i), 1000 - i));
        fake->folders[QStringLiteral("/home/Library/Caches")] = many;
        PageFixture f({scannerDatasourceProvider.overrideWithValue(fake)});
        QTRY_COMPARE(f.rows(), 200);
        QScrollBar *scroll = f.list()->listView()->verticalScrollBar();
        // Halfway down, row 100 is in view: with ten rows on screen, about 95 to 104 show. Ticking
        // "item100" then needs no scrolling that would spoil the stored position.
        scroll->setValue(scroll->maximum() / 2);
        const int position = scroll->value();
        QVERIFY(position > 0);
        // A widget has the keyboard focus only while its window is active, so the window is
        // activated before the focus is checked.
        f.page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.page.get()));
        f.list()->listView()->setFocus();
        QVERIFY(f.list()->listView()->hasFocus());
        f.clickCheckbox(QStringLiteral("item100"));
        QTRY_COMPARE(f.selection().size(), 1);
        QCOMPARE(scroll->value(), position);
        QVERIFY(f.list()->listView()->hasFocus());

        // Set after the first scan has finished, so that just the refresh is held up.
        fake->scanGate = &gate;
        f.press(f.page->refreshAction());
        QTRY_VERIFY(f.page->toolbar()->isWorking());
        // The gate is still closed, so these can only be the rows of the first scan.
        QVERIFY(f.showsList());
        QCOMPARE(f.rows(), 200);
        gate.open();
        QTRY_VERIFY(!f.page->toolbar()->isWorking());
        // The first scan and the refresh. Without this count, unchanged rows could also mean that
        // no second scan took place.
        QCOMPARE(fake->scans.value(QStringLiteral("/home/Library/Caches")), 2);
        QVERIFY(f.showsList());
        QCOMPARE(f.rows(), 200);
        QCOMPARE(scroll->value(), position);
        QVERIFY(f.list()->listView()->hasFocus());
    }

    // A removal through a gated data source: every control is off and the overlay counts.
    void overlayDuringRemoval() {
        test::Gate gate;
        auto fake = std::make_shared<test::FakeScannerDatasource>();
        fake->gate = &gate;
        // A dangling link reads -1 and takes -1 off the sum.
        fake->folders[QStringLiteral("/home/Library/Caches")] = {entry("a", 4096), entry("b", 2048), entry("c", 1024),
                                                                  entry("d", 1025), entry("link\nname", -1)};
        // Since the gate is set from the start, no removal can finish until the test opens it; the
        // scan does not wait for it.
        PageFixture f({scannerDatasourceProvider.overrideWithValue(fake)});
        QTRY_COMPARE(f.rows(), 5);
        QCOMPARE(f.list()->model()->index(4).data(ScannerItemModel::SizeTextRole).toString(), QStringLiteral("-1 B"));
        // The line break in the name is shown as a space, which keeps the entry on one line.
        QCOMPARE(f.list()->model()->index(4).data(Qt::DisplayRole).toString(), QStringLiteral("link name"));
        f.press(f.page->selectAllAction());
        // 4096 + 2048 + 1024 + 1025 - 1 = 8192 bytes, which is 8.0 KB.
        QTRY_COMPARE(f.summary(), QStringLiteral("5 items selected (8.0 KB)"));

        QTest::mouseClick(f.page->trashButton(), Qt::LeftButton);
        QTRY_VERIFY(f.page->overlay()->isActive());
        // The first move is waiting at the gate, and an item counts once it is done, not when it
        // starts.
        QCOMPARE(f.page->progressPanel()->countText()->text(), QStringLiteral("0 of 5 items"));
        QCOMPARE(f.page->progressPanel()->percentLabel()->text(), QStringLiteral("0%"));
        QVERIFY(!f.page->selectAllAction()->isEnabled());
        QVERIFY(!f.page->refreshAction()->isEnabled());
        QVERIFY(!f.page->deleteButton()->isEnabled());
        QVERIFY(!f.page->trashButton()->isEnabled());
        // The checkboxes are locked through the model's flags, so the batch cannot change under
        // way.
        QVERIFY(!f.list()->model()->flags(f.list()->model()->index(0)).testFlag(Qt::ItemIsUserCheckable));
        QCOMPARE(f.page->overlay()->geometry(), f.page->rect()); // the toolbar too

        // One opening lets one move through: 1 of 5 is 20%.
        gate.open();
        QTRY_COMPARE(f.page->progressPanel()->countText()->text(), QStringLiteral("1 of 5 items"));
        QCOMPARE(f.page->progressPanel()->percentLabel()->text(), QStringLiteral("20%"));
        QCOMPARE(f.page->progressPanel()->bar()->value(), 20);
        // Four openings for the four moves left. The short wait runs the event loop, so that the
        // next move can get to the gate before it opens.
        for (int i = 0; i < 4; ++i) {
            QTest::qWait(1);
            gate.open();
        }
        QTRY_VERIFY(!f.page->overlay()->isActive());
        // One call per selected entry; the one with size -1 is not skipped.
        QCOMPARE(fake->calls.size(), 5);
        QVERIFY(f.page->selectAllAction()->isEnabled());
        QVERIFY(f.list()->model()->flags(f.list()->model()->index(0)).testFlag(Qt::ItemIsUserCheckable));
    }

    // The overlay's Stop lets the move under way finish and starts no other; the page then
    // says how far it got, and what was not moved stays ticked.
    void stopFromTheOverlay() {
        test::Gate gate;
        auto fake = std::make_shared<test::FakeScannerDatasource>();
        fake->gate = &gate;
        fake->folders[QStringLiteral("/home/Library/Caches")] = {entry("a", 3), entry("b", 2), entry("c", 1)};
        PageFixture f({scannerDatasourceProvider.overrideWithValue(fake)});
        QTRY_COMPARE(f.rows(), 3);
        // isVisibleTo() asks whether the button itself is hidden. Plain isVisible() would be false
        // here in any case, as the panel around it is not on screen yet.
        QVERIFY(!f.page->progressPanel()->stopButton()->isVisibleTo(f.page->progressPanel()));
        f.press(f.page->selectAllAction());
        QTest::mouseClick(f.page->trashButton(), Qt::LeftButton);
        QTRY_VERIFY(f.page->overlay()->isActive());
        QPushButton *stop = f.page->progressPanel()->stopButton();
        QVERIFY(stop->isVisible());
        QCOMPARE(stop->text(), QStringLiteral("Stop"));

        QTest::mouseClick(stop, Qt::LeftButton);
        // Waits until the stop has been taken up before the first move may finish; otherwise the
        // second could start first.
        QTRY_VERIFY(!stop->isEnabled());
        gate.open();
        QTRY_VERIFY(!f.page->overlay()->isActive());
        // "a" is the largest and heads the list, so it was the move under way.
        QCOMPARE(fake->calls, QStringList{"trash /home/Library/Caches/a"});
        QTRY_VERIFY(f.page->report()->stoppedLine()->isVisible());
        QCOMPARE(f.page->report()->stoppedLine()->text(), QStringLiteral("Stopped after 1 of 3."));
        // Stopping is not a failure: the entries that were not reached get no error line.
        QVERIFY(!f.page->failureLine()->isVisible());
        QCOMPARE(f.selection(), (QStringList{"/home/Library/Caches/b", "/home/Library/Caches/c"}));
    }

    // Leaving the logs section for Docker and coming back finds the same page: its rows, its
    // selection and its scroll position, without a second scan.
    void homeWindowKeepsThePage() {
        auto fake = std::make_shared<test::FakeScannerDatasource>();
        ScannerItemList logs;
        for (int i = 0; i < 120; ++i) logs.append(entry(QStringLiteral("log%1").arg(i), 5000 - i));
        fake->folders[QStringLiteral("/home/Library/Logs")] = logs;
        // Declared before the window, which uses it by reference and so must go first. The silent
        // service replaces the update check that would reach for the network.
        ProviderContainer container({scannerDatasourceProvider.overrideWithValue(fake),
                                     updateServiceProvider.overrideWithValue(std::make_shared<test::SilentUpdateService>())});
        test::noRetries(container);
        HomePage home(container);
        home.resize(1200, 800);
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        home.selectSection(SectionId::userLogs);
        // The window hands out its page as a general widget; the cast gives null if another kind
        // of page is shown.
        auto *page = qobject_cast<ScannerPage *>(home.currentPage());
        QVERIFY(page);
        QCOMPARE(page->title(), QStringLiteral("User Logs"));
        QTRY_COMPARE(page->fileList()->model()->rowCount(), 120);
        // This pointer, like the page's, is used again after the switch to another section, which
        // holds only as long as the window keeps the page alive.
        QScrollBar *scroll = page->fileList()->listView()->verticalScrollBar();
        scroll->setValue(scroll->maximum() / 3);
        const int position = scroll->value();
        QVERIFY(position > 0);
        // Picks a row that is already near the top of the view, so ticking it does not scroll the
        // list.
        const QModelIndex visible = page->fileList()->listView()->indexAt(QPoint(10, 10));
        QTest::mouseClick(page->fileList()->listView()->viewport(), Qt::LeftButton, {},
                          page->fileList()->checkboxRect(visible.row()).center());
        QTRY_COMPARE(container.read(scannerControllerProvider).value(SelectionKey::section(SectionId::userLogs)).size(), 1);

        home.selectSection(SectionId::docker);
        QVERIFY(home.currentPage() != page);
        home.selectSection(SectionId::userLogs);
        // Compares addresses: a new page with equal contents would not pass.
        QCOMPARE(home.currentPage(), page);
        QCOMPARE(scroll->value(), position);
        QCOMPARE(page->fileList()->model()->rowCount(), 120);
        QTRY_VERIFY(page->fileList()->model()->index(visible.row()).data(ScannerItemModel::SelectedRole).toBool());
        // Checked a second time, because the wait above ran the event loop and a late update could
        // have moved the list.
        QCOMPARE(scroll->value(), position);
        QCOMPARE(fake->scans.value(QStringLiteral("/home/Library/Logs")), 1);
    }

    // 1 of 8 is 12.5%, rounded up to 13; 2 of 3 is 66.7%, rounded to 67. A total of 0 gives 0%
    // instead of a division by zero.
    void percentRounds_data() {
        QTest::addColumn<int>("processed");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing to do") << 0 << 0 << "0%";
        QTest::newRow("one of eight rounds up") << 1 << 8 << "13%";
        QTest::newRow("two of three") << 2 << 3 << "67%";
        QTest::newRow("done") << 5 << 5 << "100%";
    }
    void percentRounds() {
        QFETCH(int, processed);
        QFETCH(int, total);
        QFETCH(QString, text);
        // Called on the class without a panel, so no window is needed.
        QCOMPARE(BatchProgressPanel::percentText({true, processed, total, {}, false}), text);
    }

    // "setup" names the branch bodyStates() takes. A missing folder shares its text with an empty
    // one, since it does not count as an error.
    void bodyStates_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty folder") << "empty" << "No items found or scanned yet.";
        QTest::newRow("missing folder") << "missing" << "No items found or scanned yet.";
        QTest::newRow("HOME unset") << "nohome" << "Error: Exception: HOME environment variable not found";
        QTest::newRow("folder refused") << "refused"
                                        << "Error: Exception: No permission to read /home/Library/Caches. Allow it in "
                                           "System Settings > Privacy & Security > Full Disk Access. Then quit and "
                                           "reopen Corvane Zazo.";
    }
    void bodyStates() {
        QFETCH(QString, setup);
        QFETCH(QString, expected);
        test::TempHome home;
        if (setup == QLatin1String("empty")) home.mkdir(QStringLiteral("Library/Caches"));
        // Declared after the temporary home and so undone before it, which puts the two changes to
        // HOME back in the right order.
        std::optional<test::ScopedEnv> unset;
        if (setup == QLatin1String("nohome")) unset.emplace("HOME", std::nullopt);
        std::vector<Override> overrides;
        if (setup == QLatin1String("refused")) {
            auto fake = std::make_shared<test::FakeScannerDatasource>();
            // The fake keeps the failure as an exception for this one folder. The page must show
            // its text in full after the "Error: Exception: " prefix.
            fake->failures.insert(QStringLiteral("/home/Library/Caches"), std::make_exception_ptr(DefiniteFailure(
                QStringLiteral("No permission to read /home/Library/Caches. Allow it in System Settings > "
                               "Privacy & Security > Full Disk Access. Then quit and reopen Corvane Zazo."))));
            overrides.push_back(scannerDatasourceProvider.overrideWithValue(fake));
        }
        PageFixture f(std::move(overrides));
        if (setup == QLatin1String("nohome") || setup == QLatin1String("refused")) {
            // The cast gives both sides the same pointer type, which QTRY_COMPARE needs.
            QTRY_COMPARE(f.page->currentBody(), static_cast<QWidget *>(f.page->errorText()));
            QCOMPARE(f.page->errorText()->text(), expected);
            // After an error the refresh must stay usable, as it is the user's way to try again.
            QVERIFY(f.page->refreshAction()->isEnabled());
        } else {
            // An empty result keeps the list as the body; the message is a label that belongs to
            // the list.
            QTRY_VERIFY(f.showsList());
            QVERIFY(f.list()->emptyText()->isVisible());
            QCOMPARE(f.list()->emptyText()->text(), expected);
        }
    }
};

// Starts a full QApplication, which widgets need. The .moc include below is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestScannerPage)
#include "test_scanner_page.moc"
