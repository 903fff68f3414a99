/*
 * Drives the Downloads page as a user would, with mouse clicks on its rows and buttons, and checks
 * the texts, bodies, selection and file moves that follow. The scans come either from real files
 * in a temporary home or from a fake data source put in through a provider override. A click
 * changes state held in the provider container, and the page redraws from it in later turns of the
 * event loop, so results that depend on a scan or a removal are awaited with QTRY macros. Gates
 * hold the fake's scans or moves half-way so that the states in between can be examined.
 */
#include "fake_scanner_datasource.h"
#include "features/scanner/presentation/pages/downloads_page.h"
#include "features/scanner/presentation/providers/scanner_controller.h"
#include "features/scanner/presentation/providers/scanner_providers.h"
#include "features/scanner/presentation/widgets/downloads_filter.h"
#include "features/scanner/presentation/widgets/downloads_list_view.h"
#include "features/scanner/presentation/widgets/scanner_item_model.h"
#include "core/failure.h"
#include "support/gate.h"
#include "support/no_retries.h"
#include "support/temp_home.h"
#include "widgets/failure_line.h"
#include "widgets/page_toolbar.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace zazo;

namespace {

// The selection is stored per key in the scanner controller; the fixture reads it under this one,
// so it must be the key the page itself uses.
const SelectionKey kKey = SelectionKey::section(SectionId::downloads);

// Owns a container and a shown page built on it. Members are destroyed in reverse order, so the
// page goes before the container it refers to; keep the two declared this way round.
struct PageFixture {
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<DownloadsPage> page;

    // Retries are switched off before the page is built, so that they are already off when the
    // page first asks for its items. A test that needs the real retry schedule cannot use this
    // fixture.
    explicit PageFixture(std::vector<Override> overrides = {}) {
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        test::noRetries(*container);
        page = std::make_unique<DownloadsPage>(*container);
        page->resize(700, 500);
        page->show();
    }

    QAbstractItemModel *shownModel() const { return page->listView()->model(); }
    // Reads the controller's state rather than the page, so a test can compare what is selected
    // with what is drawn.
    QStringList selection() const { return container->read(scannerControllerProvider).value(kKey); }
    QString shown() const { return page->shownText()->text(); }
    // Presses the button as a user would, so the page's own click handling and checked state are
    // tested too, not just the filter index.
    void chooseFilter(const QString &label) const {
        for (QPushButton *button : page->filterButtons())
            if (button->text() == label) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        // QFAIL marks the test failed but returns from this helper only; the calling test runs on
        // to its next check.
        QFAIL(qPrintable(label));
    }
    // A click on the row's name, away from its circle.
    void clickRow(const QString &name) const {
        // Searches the model the list is showing, so a row hidden by the current filter is not
        // found and fails the test.
        for (int row = 0; row < shownModel()->rowCount(); ++row) {
            const QModelIndex index = shownModel()->index(row, 0);
            if (index.data(Qt::DisplayRole).toString() != name) continue;
            // Item views take mouse input on their viewport, and visualRect() is in viewport
            // coordinates, so no mapping is needed.
            QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {},
                              page->listView()->visualRect(index).center());
            return;
        }
        QFAIL(qPrintable(name));
    }
};

// Builds an item under the folder that the fake gives as the Downloads path: entry("a.zip", 300)
// has the path /home/Downloads/a.zip, which is also how it appears in the fake's recorded calls.
ScannerItemEntity entry(const QString &name, qint64 size) {
    return {QStringLiteral("/home/Downloads/") + name, size, ScannerItemType::file, name};
}

} // namespace

class TestDownloadsPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The extension is lower-cased, starts at the last dot of the file name and keeps that dot. A
    // leading dot does not count, so .DS_Store has none, while a trailing one gives "." alone.
    // Whatever matches no named category belongs to Others.
    void extensionRule_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("filter");
        QTest::newRow("installer") << "/d/setup.dmg" << ".dmg" << "Installers";
        QTest::newRow("upper-case image") << "/d/photo.JPG" << ".jpg" << "Images";
        QTest::newRow("last dot only") << "/d/archive.tar.gz" << ".gz" << "Archives";
        QTest::newRow("hidden file") << "/d/.DS_Store" << "" << "Others";
        QTest::newRow("no dot") << "/d/README" << "" << "Others";
        QTest::newRow("dot in a parent folder") << "/d.dir/README" << "" << "Others";
        QTest::newRow("bundle folder") << "/d/Tool.app" << ".app" << "Installers";
        QTest::newRow("document") << "/d/notes.Md" << ".md" << "Documents";
        QTest::newRow("unknown") << "/d/data.json" << ".json" << "Others";
        QTest::newRow("trailing dot") << "/d/odd." << "." << "Others";
    }
    void extensionRule() {
        QFETCH(QString, path);
        QFETCH(QString, extension);
        QFETCH(QString, filter);
        QCOMPARE(downloadsExtension(path), extension);
        const QList<DownloadsFilter> &filters = downloadsFilters();
        for (int i = 0; i < filters.size(); ++i) {
            // Index 0 lets everything through; of the rest, just the filter with the expected
            // label may. For /d/setup.dmg that means index 0 and Installers pass, and Images must
            // not.
            const bool expected = i == 0 || filters.at(i).label == filter;
            QVERIFY2(passesDownloadsFilter(i, path) == expected, qPrintable(filters.at(i).label));
        }
    }

    // Counts per filter, the empty category, and the chosen button's look.
    void filtersNarrowTheList() {
        // Declared before the fixture, so the folder outlives the page that scans it; the files
        // are written first so that the first scan finds them.
        test::TempHome home;
        home.writeFile(QStringLiteral("Downloads/setup.dmg"), 3000);
        home.writeFile(QStringLiteral("Downloads/photo.JPG"), 2000);
        PageFixture f;
        QTRY_COMPARE(f.page->currentBody(), f.page->contentBody());
        QCOMPARE(f.page->filterIndex(), 0);
        QCOMPARE(f.shown(), QStringLiteral("2 items shown"));
        QVERIFY(f.page->filterButtons().at(0)->isChecked());

        f.chooseFilter(QStringLiteral("Images"));
        // The count's wording is the same for one item as for several.
        QCOMPARE(f.shown(), QStringLiteral("1 items shown"));
        QCOMPARE(f.shownModel()->index(0, 0).data().toString(), QStringLiteral("photo.JPG"));
        // Positions in the filter row are fixed by these tests: Images is 2, Documents 3 and
        // Archives 4.
        QVERIFY(f.page->filterButtons().at(2)->isChecked());
        QVERIFY(!f.page->filterButtons().at(0)->isChecked());

        f.chooseFilter(QStringLiteral("Archives"));
        QCOMPARE(f.shown(), QStringLiteral("0 items shown"));
        QVERIFY(f.page->noneInCategoryText()->isVisible());
        QCOMPARE(f.page->noneInCategoryText()->text(), QStringLiteral("No items in this category"));
        f.chooseFilter(QStringLiteral("Archives")); // pressing the chosen one keeps it chosen
        QVERIFY(f.page->filterButtons().at(4)->isChecked());
        QCOMPARE(f.page->filterIndex(), 4);
    }

    // A selected image, hidden under "Documents", is moved with the rest; the filter stays.
    void hiddenSelectionIsMoved() {
        test::TempHome home;
        // Without this folder the move is refused, as refusedEntriesAreReported shows.
        home.mkdir(QStringLiteral(".Trash"));
        home.writeFile(QStringLiteral("Downloads/photo.png"), 2000);
        home.writeFile(QStringLiteral("Downloads/report.pdf"), 1000);
        PageFixture f;
        QTRY_COMPARE(f.shown(), QStringLiteral("2 items shown"));
        f.clickRow(QStringLiteral("photo.png"));
        QTRY_COMPARE(f.selection().size(), 1);
        QTRY_VERIFY(f.page->selectionPart()->isVisible());
        QCOMPARE(f.page->selectedText()->text(), QStringLiteral("1 selected"));
        // Row 0 has to be photo.png, the one entry selected.
        QVERIFY(f.shownModel()->index(0, 0).data(ScannerItemModel::SelectedRole).toBool());

        f.chooseFilter(QStringLiteral("Documents"));
        // The one row left is report.pdf, yet the selected count still includes the image that is
        // no longer listed.
        QCOMPARE(f.shown(), QStringLiteral("1 items shown"));
        QCOMPARE(f.page->selectedText()->text(), QStringLiteral("1 selected"));
        QTest::mouseClick(f.page->trashButton(), Qt::LeftButton);
        QTRY_VERIFY(QFileInfo::exists(home.path() + QStringLiteral("/.Trash/photo.png")));
        QTRY_COMPARE(f.selection(), QStringList{});
        QTRY_VERIFY(!f.page->selectionPart()->isVisible());
        QCOMPARE(f.page->filterIndex(), 3);
        f.chooseFilter(QStringLiteral("All"));
        QTRY_COMPARE(f.shown(), QStringLiteral("1 items shown"));
    }

    // The rescan after a removal keeps the list on screen and shows the toolbar's working
    // indicator until the new list arrives.
    void rescanAfterRemovalShowsItIsWorking() {
        // The fake keeps a plain pointer to the gate, so the gate is declared first and destroyed
        // last.
        test::Gate gate;
        auto fake = std::make_shared<test::FakeScannerDatasource>();
        fake->folders[QStringLiteral("/home/Downloads")] = {entry(QStringLiteral("a.zip"), 300), entry(QStringLiteral("b.dmg"), 200)};
        PageFixture f({scannerDatasourceProvider.overrideWithValue(fake)});
        QTRY_COMPARE(f.shown(), QStringLiteral("2 items shown"));
        QVERIFY(!f.page->toolbar()->isWorking());
        f.clickRow(QStringLiteral("a.zip"));
        QTRY_COMPARE(f.selection().size(), 1);

        // Both changes come after the first scan and before the click, so the first list loads
        // freely and the rescan alone waits. The fake looks up its entries after the gate opens,
        // and then answers with b.dmg only.
        fake->folders[QStringLiteral("/home/Downloads")] = {entry(QStringLiteral("b.dmg"), 200)};
        fake->scanGate = &gate;
        QTest::mouseClick(f.page->trashButton(), Qt::LeftButton);
        QTRY_VERIFY(f.page->toolbar()->isWorking());
        // Moves are not gated here, so the removal has gone through and the rescan is what keeps
        // the toolbar working.
        QCOMPARE(fake->calls, QStringList{QStringLiteral("trash /home/Downloads/a.zip")});
        QCOMPARE(f.page->currentBody(), f.page->contentBody());
        // The old list still counts a.zip, although it has been moved, until the gate lets the new
        // list through.
        QCOMPARE(f.shown(), QStringLiteral("2 items shown"));
        gate.open();
        QTRY_VERIFY(!f.page->toolbar()->isWorking());
        QTRY_COMPARE(f.shown(), QStringLiteral("1 items shown"));
    }

    // Entries the Trash refuses (here: there is none) stay listed and selected, and the page
    // says how many; the next removal starts without the old news.
    void refusedEntriesAreReported() {
        test::TempHome home;
        home.writeFile(QStringLiteral("Downloads/photo.png"), 2000);
        home.writeFile(QStringLiteral("Downloads/report.pdf"), 1000);
        PageFixture f;
        QTRY_COMPARE(f.shown(), QStringLiteral("2 items shown"));
        QVERIFY(!f.page->failureLine()->isVisible());
        f.clickRow(QStringLiteral("photo.png"));
        f.clickRow(QStringLiteral("report.pdf"));
        QTRY_COMPARE(f.selection().size(), 2);

        QTest::mouseClick(f.page->trashButton(), Qt::LeftButton);
        QTRY_COMPARE(f.page->failureLine()->text(), QStringLiteral("Could not remove 2 of 2 items."));
        QVERIFY(f.page->failureLine()->isVisible());
        QCOMPARE(f.selection().size(), 2);
        QCOMPARE(f.shown(), QStringLiteral("2 items shown"));

        home.mkdir(QStringLiteral(".Trash"));
        // The report can be drawn a turn before the removal's end re-enables the button.
        QTRY_VERIFY(f.page->trashButton()->isEnabled());
        // Nothing is clicked again in between: the refused entries are still selected, so the same
        // two are tried once more.
        QTest::mouseClick(f.page->trashButton(), Qt::LeftButton);
        QTRY_COMPARE(f.selection(), QStringList{});
        QTRY_VERIFY(!f.page->failureLine()->isVisible());
        QTRY_COMPARE(f.page->stateText()->text(), QStringLiteral("Downloads folder is empty (or safe!)"));
    }

    // While a removal runs, rows still toggle and "Cancel" still empties the selection.
    void cancelAndTogglesDuringRemoval() {
        test::Gate gate;
        auto fake = std::make_shared<test::FakeScannerDatasource>();
        fake->folders[QStringLiteral("/home/Downloads")] = {entry("a.zip", 300), entry("b.pdf", 200),
                                                            entry("c.png", 100)};
        PageFixture f({scannerDatasourceProvider.overrideWithValue(fake)});
        QTRY_COMPARE(f.shown(), QStringLiteral("3 items shown"));
        f.clickRow(QStringLiteral("a.zip"));
        f.clickRow(QStringLiteral("b.pdf"));
        QTRY_COMPARE(f.page->selectedText()->text(), QStringLiteral("2 selected"));
        QTest::mouseClick(f.page->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!f.page->selectionPart()->isVisible());
        QCOMPARE(f.selection(), QStringList{});

        // Set after the first selection was cancelled; from here each move waits for an opening of
        // its own.
        fake->gate = &gate;
        f.clickRow(QStringLiteral("a.zip"));
        f.clickRow(QStringLiteral("b.pdf"));
        QTRY_COMPARE(f.selection().size(), 2);
        QTest::mouseClick(f.page->trashButton(), Qt::LeftButton);
        QTRY_VERIFY(!f.page->trashButton()->isEnabled());
        f.clickRow(QStringLiteral("c.png"));
        // Two entries being removed plus the one just clicked. The removal works from the
        // selection as it was at the press, so c.png never appears in the recorded calls.
        QTRY_COMPARE(f.page->selectedText()->text(), QStringLiteral("3 selected"));
        QVERIFY(f.page->cancelButton()->isEnabled());
        QTest::mouseClick(f.page->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!f.page->selectionPart()->isVisible());
        gate.open();
        // Lets the event loop run so that the second move can reach the gate. An opening that
        // nobody awaits releases nothing, and the removal would then hang.
        QTest::qWait(1);
        gate.open();
        QTRY_VERIFY(f.page->trashButton()->isEnabled());
        QCOMPARE(fake->calls, (QStringList{"trash /home/Downloads/a.zip", "trash /home/Downloads/b.pdf"}));
        // One scan for the first load and one after the removal, even though the selection was
        // emptied meanwhile.
        QCOMPARE(fake->scans.value(QStringLiteral("/home/Downloads")), 2);
    }

    // A Downloads folder the system refuses to read is explained at once: the holder goes
    // straight to its error (the container's own retry schedule is in force), never to
    // loading with a retry pending, and the folder is scanned once.
    void refusedFolderIsExplainedAtOnce() {
        const QString message = QStringLiteral("No permission to read /home/Downloads. Allow it in System Settings > "
                                               "Privacy & Security > Files and Folders > Downloads Folder.");
        auto fake = std::make_shared<test::FakeScannerDatasource>();
        fake->failures.insert(QStringLiteral("/home/Downloads"), std::make_exception_ptr(DefiniteFailure(message)));
        // Built by hand because PageFixture turns retries off, and this test has to show that none
        // is made while they are allowed.
        ProviderContainer container({scannerDatasourceProvider.overrideWithValue(fake)});
        int retryPending = 0;
        // Listening starts before the page exists, so no change it causes is missed. A value that
        // is loading yet still carries an error text is the mark of a pending retry.
        auto subscription = container.listen(downloadsItemsProvider, [&] {
            const auto value = container.read(downloadsItemsProvider);
            if (value.isLoading() && !value.errorText().isEmpty()) ++retryPending;
        });
        DownloadsPage page(container);
        page.show();
        // The cast gives both sides the same pointer type, which the comparison macro needs.
        QTRY_COMPARE(page.currentBody(), static_cast<QWidget *>(page.stateText()));
        QCOMPARE(page.stateText()->text(), QStringLiteral("Error: Exception: ") + message);
        QVERIFY(container.read(downloadsItemsProvider).isError());
        QTest::qWait(250); // past the first retry's delay, had one been scheduled
        // The fake counts a scan before it raises the failure, so a second attempt would show here
        // as 2.
        QCOMPARE(fake->scans.value(QStringLiteral("/home/Downloads")), 1);
        QCOMPARE(retryPending, 0);
    }

    void bodyStates_data() {
        QTest::addColumn<bool>("homeSet");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty folder") << true << "Downloads folder is empty (or safe!)";
        QTest::newRow("HOME unset") << false << "Error: Exception: HOME environment variable not found";
    }
    void bodyStates() {
        QFETCH(bool, homeSet);
        QFETCH(QString, expected);
        test::TempHome home;
        home.mkdir(QStringLiteral("Downloads"));
        // Filled in just for the row without HOME, and before the page is built. Being declared
        // after the temporary home, it is destroyed before it.
        std::optional<test::ScopedEnv> unset;
        if (!homeSet) unset.emplace("HOME", std::nullopt);
        PageFixture f;
        QTRY_COMPARE(f.page->currentBody(), static_cast<QWidget *>(f.page->stateText()));
        QCOMPARE(f.page->stateText()->text(), expected);
        // With no list to narrow, the filter buttons and the item count are hidden in both states.
        QVERIFY(!f.page->filterButtons().first()->isVisible());
        QVERIFY(!f.page->shownText()->isVisible());
    }
};

// The page is made of widgets, so the test needs the full QApplication that this macro creates.
QTEST_MAIN(TestDownloadsPage)
#include "test_downloads_page.moc"
