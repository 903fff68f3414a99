// The developer caches page on a fixture HOME with the real data sources and fake tools:
// grouping and order, sizes and texts, paths (where the tools keep their caches, "~/..." below
// HOME, their underscores drawn), the simulator devices' error in its group, entries, the
// confirmation, and clean runs by command, into the Trash, skipped and failing.
#include "core/format/size_text.h"
#include "core/process/tool_search_path.h"
#include "core/state/provider_container.h"
#include "features/dev_caches/presentation/pages/dev_caches_page.h"
#include "features/dev_caches/presentation/providers/dev_cache_clean_notifier.h"
#include "features/dev_caches/presentation/providers/dev_cache_sizes_notifier.h"
#include "features/dev_caches/presentation/providers/dev_caches_providers.h"
#include "features/disk/presentation/providers/disk_providers.h"
#include "features/scanner/presentation/providers/scanner_controller.h"
#include "support/await.h"
#include "support/event_loop_checker.h"
#include "support/fake_tools.h"
#include "support/generated_tree.h"
#include "support/mac_fixtures.h"
#include "support/no_retries.h"
#include "support/temp_home.h"
#include "widgets/alert_dialog.h"
#include "widgets/batch_progress_panel.h"
#include "widgets/batch_report_view.h"
#include "widgets/blocking_overlay.h"
#include "widgets/elided_label.h"
#include "widgets/failure_line.h"
#include "widgets/progress_circle.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>

using namespace zazo;

namespace {

// Generous: the walks run at background priority and wait behind whatever loads the machine.
constexpr int kWait = 60000;

// The page on its own container over a developer's HOME, shown at a realistic size.
struct PageFixture {
    // The home and the tools are declared first, so they are destroyed last: the container and the
    // page have to find both in place for as long as they live.
    test::TempHome home;
    test::FakeTools tools;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<DevCachesPage> page;

    // Only prepares the folders and the fake tools; nothing is read yet. A test makes its own
    // changes to either between this and open(), so that the first listing already sees them.
    PageFixture() {
        test::addMacDevCaches(home);
        test::addMacXcrun(tools);
        test::addMacDf(tools);
    }

    // Retries are switched off before the page is built, because building it may start the first
    // reads and a failing tool has to show its error at once instead of being tried again.
    void open() {
        container = std::make_unique<ProviderContainer>();
        test::noRetries(*container);
        page = std::make_unique<DevCachesPage>(*container);
        page->resize(800, 700);
        page->show();
    }

    // The page holds on to the container it was built on, so it goes first. The fake tools and the
    // home follow after this body, when the members are destroyed.
    ~PageFixture() {
        page.reset();
        container.reset();
    }

    // Gives the first row with that name, or null when there is none. Waiting conditions call it
    // again at each poll, because the page may replace its rows when the list is rebuilt.
    DevCacheRow *row(const QString &name) const {
        for (DevCacheRow *row : page->rows())
            if (row->data().name == name) return row;
        return nullptr;
    }
    QStringList rowNames() const {
        QStringList names;
        for (const DevCacheRow *row : page->rows()) names.append(row->data().name);
        return names;
    }
    // An empty list counts as not measured: all_of is true for no rows, and without the first test
    // a wait would end before the list has arrived.
    bool allMeasured() const {
        const auto rows = page->rows();
        return !rows.isEmpty()
               && std::all_of(rows.begin(), rows.end(), [](const DevCacheRow *row) { return row->data().measured; });
    }
    // Rows are shown from the event loop once the list is rebuilt: wait for the box to be there.
    void tick(const QString &name) const {
        // A QVERIFY that fails in here returns from this helper only: the click is left out and
        // the test is marked as failed, but the calling test function goes on.
        QVERIFY(QTest::qWaitFor([&] { return row(name) && row(name)->checkBox()->isVisible(); }, kWait));
        QTest::mouseClick(row(name)->checkBox(), Qt::LeftButton);
    }
    // The keys of what is ticked, in the order of ticking: a whole cache goes by a short key such
    // as "yarn", an entry by its absolute path.
    QStringList selection() const { return container->read(scannerControllerProvider).value(kDevCachesSelectionKey); }
    AlertDialog *confirmation() const { return page->findChild<AlertDialog *>(QStringLiteral("cleanConfirmation")); }
    bool inTrash(const QString &name) const { return QFileInfo::exists(home.path() + "/.Trash/" + name); }
};

} // namespace

// Each test function builds its own home, tools, container and page, so no ticks, Trash contents
// or recorded calls pass from one to the next. The tool folder root is the one thing they share.
class TestDevCachesPage : public QObject {
    Q_OBJECT

    QTemporaryDir noStandardFolders_;

private slots:
    // The standard tool folders are looked up below an empty temporary folder for the whole run.
    // Otherwise an npm or yarn installed on the machine could be found, and the cases that rest on
    // a missing tool would depend on the machine.
    void initTestCase() { setStandardToolFolderRoot(noStandardFolders_.path()); }
    void cleanupTestCase() { setStandardToolFolderRoot({}); }

    void listsThePresentCachesGroupedLargestFirstWithTheirSizes() {
        PageFixture f;
        f.open();
        QTRY_VERIFY_WITH_TIMEOUT(f.allMeasured(), kWait);

        QCOMPARE(f.page->groupHeadings(), (QStringList{"Xcode", "JavaScript", "JVM", "Rust", "Go"}));
        // Headings and rows are compared in full, so an extra, missing or misplaced one fails.
        // Caches go by size within their group (Gradle's 2390 MiB before Maven's 760), with each
        // cache's entries right under it. There are seventeen rows but the summary says eleven
        // caches: the six entries are already part of their cache's size. 19422 MiB divided by
        // 1024 gives the 18.97 GB.
        QCOMPARE(f.rowNames(),
                 (QStringList{"iOS DeviceSupport", "18.1 (22B83)", "17.5.1 (21F90)", "16.4 (20E247)",
                              "watchOS DeviceSupport", "Watch6,1 10.4 (21T576)", "Unavailable simulator devices",
                              "Simulator caches", "Xcode Archives", "MyApp 18-03-2025, 16.40.xcarchive",
                              "MyApp 02-11-2024, 10.14.xcarchive", "npm", "Yarn", "Gradle", "Maven", "Cargo",
                              "Go modules"}));
        // 640 + 9540 + 1240 + 660 + 1160 + 1322 + 420 + 2390 + 760 + 600 + 690 MiB
        QCOMPARE(f.page->summaryText()->text(), QStringLiteral("11 caches · 18.97 GB"));

        // 1322 MiB is 1.29 GB, which a row rounds to one decimal while the summary keeps two.
        DevCacheRow *npm = f.row(QStringLiteral("npm"));
        QCOMPARE(npm->sizeText()->text(), QStringLiteral("1.3 GB"));
        QCOMPARE(npm->pathText()->text(), QStringLiteral("~/.npm/_cacache"));
        // One cache may span several folders: they share a row and their paths are joined by a
        // comma.
        QCOMPARE(f.row(QStringLiteral("Gradle"))->pathText()->text(),
                 QStringLiteral("~/.gradle/caches, ~/.gradle/wrapper/dists"));
        QCOMPARE(npm->changedText()->text(), QStringLiteral("Last changed 30/03/2025"));
        QCOMPARE(npm->costText()->text(), QStringLiteral("Packages are downloaded again at the next install."));
        QVERIFY(npm->progressCircle()->isHidden());
        // The accessible name stays the bare title; the date and the size are read from the
        // description.
        QCOMPARE(npm->accessibleName(), QStringLiteral("npm"));
        QVERIFY(npm->accessibleDescription().contains(QStringLiteral("Last changed 30/03/2025")));
        QVERIFY(npm->accessibleDescription().contains(QStringLiteral("1.3 GB")));

        // An entry has a size, date and path of its own but hides its cost line. Its cost is that
        // of the cache above it, and the confirmation spells it out for each entry.
        DevCacheRow *version = f.row(QStringLiteral("17.5.1 (21F90)"));
        QCOMPARE(version->sizeText()->text(), QStringLiteral("3.4 GB"));
        QCOMPARE(version->changedText()->text(), QStringLiteral("Last changed 11/06/2024"));
        QVERIFY(version->data().isEntry);
        QCOMPARE(version->pathText()->text(), QStringLiteral("~/Library/Developer/Xcode/iOS DeviceSupport/17.5.1 (21F90)"));
        QVERIFY(version->costText()->isHidden());

        // Nothing is ticked for the user.
        for (const DevCacheRow *row : f.page->rows()) QVERIFY(!row->checkBox()->isChecked());
        // The button is there only while something is ticked, and the error label is null, not
        // just hidden, when simctl has answered.
        QVERIFY(!f.page->cleanButton()->isVisible());
        QVERIFY(f.page->simulatorDevicesError() == nullptr);
    }

    // The error line belongs to the Xcode group: under its rows, or right under its heading
    // when Xcode has none, and always above the next group's heading.
    void aFailingSimctlSaysWhyInTheXcodeGroup_data() {
        QTest::addColumn<bool>("xcodeRows");
        QTest::newRow("under the Xcode rows") << true;
        QTest::newRow("under the Xcode heading alone") << false;
    }
    void aFailingSimctlSaysWhyInTheXcodeGroup() {
        QFETCH(bool, xcodeRows);
        PageFixture f;
        // Takes the place of the working xcrun from the fixture: no output, exit code 72 and this
        // text as the error. The page shows the text without its final newline.
        f.tools.add(QStringLiteral("xcrun"), QString(), 72,
                    QStringLiteral("xcrun: error: unable to find utility \"simctl\", not a developer tool or in PATH\n"));
        // Has to happen before open(), which lists what is on disk. Without this folder Xcode has
        // no rows left, and only the error can keep its heading on the page.
        if (!xcodeRows) QVERIFY(QDir(f.home.path() + QStringLiteral("/Library/Developer")).removeRecursively());
        f.open();
        QTRY_VERIFY_WITH_TIMEOUT(f.allMeasured(), kWait);
        QVERIFY(!f.row(QStringLiteral("Unavailable simulator devices")));
        QLabel *error = f.page->simulatorDevicesError();
        QVERIFY(error);
        QCOMPARE(error->text(),
                 QStringLiteral("Simulator devices: xcrun: error: unable to find utility \"simctl\", not a developer "
                                "tool or in PATH"));
        QCOMPARE(f.page->groupHeadings().mid(0, 2), (QStringList{"Xcode", "JavaScript"}));

        // Rows, headings and the error line may have different parents, so their positions are
        // compared in the coordinates of the list body.
        const auto top = [&f](const QWidget *widget) { return widget->mapTo(f.page->listBody(), QPoint(0, 0)).y(); };
        QLabel *xcode = nullptr;
        QLabel *javaScript = nullptr;
        for (QLabel *heading : f.page->listBody()->findChildren<QLabel *>(QStringLiteral("groupHeading"))) {
            if (heading->text() == QLatin1String("Xcode")) xcode = heading;
            if (heading->text() == QLatin1String("JavaScript")) javaScript = heading;
        }
        QVERIFY(xcode && javaScript);
        // Polled because the layout places the widgets from the event loop; right after the list
        // is built their positions may not be final.
        QTRY_VERIFY(top(xcode) < top(error) && top(error) < top(javaScript));
        int rowsAbove = 0;
        for (const DevCacheRow *row : f.page->rows()) {
            // No row between the error line and the next group's heading.
            QVERIFY2(top(row) < top(error) || top(row) > top(javaScript), qPrintable(row->data().name));
            if (top(row) < top(error)) ++rowsAbove;
        }
        // The full listing has eleven Xcode rows, entries included. The failing simctl takes away
        // "Unavailable simulator devices", which leaves ten above the error line.
        QCOMPARE(rowsAbove, xcodeRows ? 10 : 0);
    }

    // A tool configured to keep its cache elsewhere: the row shows and measures that folder,
    // as an absolute path since it lies outside HOME.
    void aRowShowsWhereItsToolKeepsTheCache() {
        PageFixture f;
        QTemporaryDir elsewhere;
        QVERIFY(QDir().mkpath(elsewhere.path() + QStringLiteral("/npm-cache/_cacache/content-v2")));
        QFile blob(elsewhere.path() + QStringLiteral("/npm-cache/_cacache/content-v2/blob"));
        QVERIFY(blob.open(QIODevice::WriteOnly));
        QVERIFY(blob.resize(7 * 1024 * 1024));
        blob.close();
        // The fake answers this one query with the folder npm is told to use; the page itself adds
        // "_cacache" to it.
        f.tools.addScriptByArguments(QStringLiteral("npm"),
                                     {{QStringLiteral("config get cache"),
                                       QStringLiteral("echo '%1/npm-cache'").arg(elsewhere.path())}});
        f.open();
        QTRY_VERIFY_WITH_TIMEOUT(f.allMeasured(), kWait);
        DevCacheRow *npm = f.row(QStringLiteral("npm"));
        // The fixture's own ~/.npm/_cacache is still there with 1322 MiB, so a row that kept to
        // the default folder would fail on the path and on the size.
        QCOMPARE(npm->pathText()->text(), elsewhere.path() + QStringLiteral("/npm-cache/_cacache"));
        QCOMPARE(npm->sizeText()->text(), SizeText::oneDecimal(7 * 1024 * 1024));
        // Finding the folder and measuring it share one answer: npm is asked once for the whole
        // load.
        QCOMPARE(f.tools.calls().count(QStringLiteral("npm [config] [get] [cache]")), 1);
    }

    // The path line is tall enough for what hangs below the baseline: every row of pixels
    // the font says the underscore's ink takes is drawn (seen where the line differs from the
    // same path cut before the underscore, in the underscore's columns).
    void aPathLineDrawsItsUnderscoreWhole() {
        PageFixture f;
        f.open();
        QTRY_VERIFY_WITH_TIMEOUT(f.allMeasured(), kWait);
        ElidedLabel *path = f.row(QStringLiteral("npm"))->pathText();
        QTRY_VERIFY(path->isVisible() && path->height() > 0);
        // The columns below are worked out from the full text, so they would be wrong if the label
        // had shortened it.
        QCOMPARE(path->elidedText(), QStringLiteral("~/.npm/_cacache"));
        const QImage whole = path->grab().toImage();
        // The same label is drawn again with the text cut before the underscore. Font, colours and
        // origin stay the same, so a difference in the underscore's columns can only come from
        // what was cut off.
        path->setText(QStringLiteral("~/.npm/"));
        const QImage cut = path->grab().toImage();
        // Pixels are compared by position, which needs two images of one size.
        QCOMPARE(whole.size(), cut.size());

        const QFontMetrics metrics(path->font());
        // Font metrics count in logical pixels and the image in device pixels. On a screen with a
        // ratio of 2, ink one logical pixel high has to cover two rows of the image.
        const int scale = int(whole.devicePixelRatio());
        const int left = (path->contentsRect().left() + metrics.horizontalAdvance(QStringLiteral("~/.npm/"))) * scale;
        const int right = (path->contentsRect().left() + metrics.horizontalAdvance(QStringLiteral("~/.npm/_"))) * scale;
        int drawnRows = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = left; x < right; ++x)
                if (whole.pixel(x, y) != cut.pixel(x, y)) {
                    // One differing pixel is enough for a row, and leaving the inner loop keeps
                    // the row from being counted twice.
                    ++drawnRows;
                    break;
                }
        // The least number of rows to expect. Antialiasing may touch more of them, so the check
        // below is "at least" and not "exactly".
        const int inkRows = metrics.boundingRect(QLatin1Char('_')).height() * scale;
        QVERIFY(inkRows > 0);
        QVERIFY2(drawnRows >= inkRows, qPrintable(QStringLiteral("%1 of %2 rows drawn").arg(drawnRows).arg(inkRows)));
    }

    void entriesAreTickedOnTheirOwnAndTheConfirmationListsEachCost() {
        PageFixture f;
        f.open();
        QTRY_VERIFY_WITH_TIMEOUT(f.allMeasured(), kWait);
        f.tick(QStringLiteral("17.5.1 (21F90)"));
        f.tick(QStringLiteral("16.4 (20E247)"));
        f.tick(QStringLiteral("Yarn"));
        // Two versions of one cache are ticked without the cache itself, and each stands in the
        // selection under its own path.
        QTRY_COMPARE(f.selection(), (QStringList{f.home.path() + "/Library/Developer/Xcode/iOS DeviceSupport/17.5.1 (21F90)",
                                                 f.home.path() + "/Library/Developer/Xcode/iOS DeviceSupport/16.4 (20E247)",
                                                 "yarn"}));
        QTRY_VERIFY(f.page->cleanButton()->isVisible());
        // 3.4 GB and 2.1 GB for the two versions and 420 MB for Yarn come to 5.9 GB.
        QCOMPARE(f.page->cleanButton()->text(), QStringLiteral("Clean Selected (5.9 GB)"));
        QVERIFY(!f.row(QStringLiteral("18.1 (22B83)"))->checkBox()->isChecked());

        QTest::mouseClick(f.page->cleanButton(), Qt::LeftButton);
        QTRY_VERIFY(f.confirmation());
        const QString deviceSupportCost = QStringLiteral(
            "Xcode copies a version's symbols again, for minutes, when a device running it is next connected.");
        // One paragraph for each ticked item, with the cost of the parent cache repeated under
        // both versions. Yarn is to go into the Trash because no yarn tool exists yet.
        QCOMPARE(f.confirmation()->findChild<QLabel *>(QStringLiteral("alertMessage"))->text(),
                 QStringLiteral("17.5.1 (21F90) · 3.4 GB · moved to the Trash\n") + deviceSupportCost
                     + QStringLiteral("\n\n16.4 (20E247) · 2.1 GB · moved to the Trash\n") + deviceSupportCost
                     + QStringLiteral("\n\nYarn · 420.0 MB · moved to the Trash\nPackages are downloaded again at the next install."));

        // A row whose tool is found says it goes by that tool's command, as run.
        QTest::mouseClick(f.confirmation()->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!f.confirmation());
        // Added while the page is already open: the way of cleaning is settled when the
        // confirmation is asked for, not when the list is loaded, so the second dialog names the
        // command without a refresh.
        f.tools.add(QStringLiteral("yarn"), QString());
        QTest::mouseClick(f.page->cleanButton(), Qt::LeftButton);
        QTRY_VERIFY(f.confirmation());
        QVERIFY(f.confirmation()->findChild<QLabel *>(QStringLiteral("alertMessage"))->text().endsWith(
            QStringLiteral("\n\nYarn · 420.0 MB · deleted by yarn cache clean\nPackages are downloaded again at the next install.")));
        QCOMPARE(f.confirmation()->confirmButton()->text(), QStringLiteral("Clean"));
        QTest::mouseClick(f.confirmation()->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!f.confirmation());
        // Cancelling twice has moved nothing and left all three ticks in place.
        QVERIFY(f.inTrash(QStringLiteral("17.5.1 (21F90)")) == false);
        QCOMPARE(f.selection().size(), 3);

        // Ticking the whole cache takes its entries with it: they are shown ticked and can
        // no longer be ticked apart, and the plan cleans the cache once.
        f.tick(QStringLiteral("iOS DeviceSupport"));
        QTRY_VERIFY(f.row(QStringLiteral("18.1 (22B83)"))->checkBox()->isChecked());
        QVERIFY(!f.row(QStringLiteral("18.1 (22B83)"))->checkBox()->isEnabled());
        // The two versions ticked earlier must not show up beside their cache, or they would be
        // cleaned twice. The plan does not follow the order of ticking either: Yarn was ticked
        // before the whole cache but comes after it.
        QStringList planned;
        for (const DevCacheCleanTarget &target : f.page->cleanPlan()) planned.append(target.key);
        QCOMPARE(planned, (QStringList{"ios-device-support", "yarn"}));
    }

    void cleansByCommandIntoTheTrashSkippedOrFailing_data() {
        // An empty failure or skipped text means that its line must not be visible. The trashed
        // names are those of the moved folders, so Maven appears as "repository" and npm as
        // "_cacache".
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("npm"); // "empties", "fails", "leaves its folder" or "missing"
        QTest::addColumn<bool>("gradleRunning");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("reasons");
        QTest::addColumn<QString>("skipped");
        QTest::addColumn<QStringList>("trashed");
        QTest::addColumn<QStringList>("stillTicked"); // selection keys

        QTest::newRow("npm by its command, two versions into the Trash")
            << QStringList{"npm", "17.5.1 (21F90)", "16.4 (20E247)"} << "empties" << false << QString() << QStringList{}
            << QString() << QStringList{"17.5.1 (21F90)", "16.4 (20E247)"} << QStringList{};
        // A skipped cache is no failure: the failure line stays away, Maven is still cleaned and
        // Gradle keeps its tick.
        QTest::newRow("Gradle skipped while its daemon runs")
            << QStringList{"Gradle", "Maven"} << "empties" << true << QString() << QStringList{}
            << "Skipped: Gradle is running" << QStringList{"repository"} << QStringList{"gradle"};
        // The failing npm comes first and the others still go, so one failure does not end the
        // run. The count is of failed steps against all ticked ones, here 1 of 3.
        QTest::newRow("a failing command says what the tool said")
            << QStringList{"npm", "Yarn", "Maven"} << "fails" << false << "Could not clean 1 of 3."
            << QStringList{"npm: npm ERR! code EBUSY"} << QString() << QStringList{"Yarn", "repository"}
            << QStringList{"npm"};
        // A tool told to keep its cache elsewhere cleans that place: this folder is still full.
        QTest::newRow("a command that leaves its folder as it was")
            << QStringList{"npm"} << "leaves its folder" << false << "Could not clean 1 of 1."
            << QStringList{"npm: the tool finished but its folder did not get smaller"} << QString() << QStringList{}
            << QStringList{"npm"};
        // No fake npm is added here, so the folder itself is moved instead of being emptied by a
        // command.
        QTest::newRow("no npm: into the Trash")
            << QStringList{"npm"} << "missing" << false << QString() << QStringList{} << QString()
            << QStringList{"_cacache"} << QStringList{};
    }
    void cleansByCommandIntoTheTrashSkippedOrFailing() {
        QFETCH(QStringList, ticked);
        QFETCH(QString, npm);
        QFETCH(bool, gradleRunning);
        QFETCH(QString, failure);
        QFETCH(QStringList, reasons);
        QFETCH(QString, skipped);
        QFETCH(QStringList, trashed);
        QFETCH(QStringList, stillTicked);
        PageFixture f;
        // npm's own clean empties its cache; the run then measures it again.
        if (npm == QLatin1String("empties"))
            f.tools.addScriptByArguments(QStringLiteral("npm"), {{QStringLiteral("cache clean --force"),
                                                                  QStringLiteral("/bin/rm -rf \"$HOME/.npm/_cacache/\"*")}});
        // This fake and the next one answer every npm call alike, including the question where the
        // cache is. The row has to be listed even when that question fails or gets no answer.
        if (npm == QLatin1String("fails")) f.tools.add(QStringLiteral("npm"), QString(), 1, QStringLiteral("npm ERR! code EBUSY\n"));
        if (npm == QLatin1String("leaves its folder")) f.tools.add(QStringLiteral("npm"), QString());
        // pgrep finds a Gradle daemon (a java process) by its command line, nothing else.
        f.tools.addScript(QStringLiteral("pgrep"),
                          gradleRunning ? QStringLiteral("case \"$*\" in \"-f GradleDaemon\") echo 51234 ;; *) exit 1 ;; esac")
                                        : QStringLiteral("exit 1"));
        f.open();
        // The disk figures are read before the clean, so that df has run once by then; the count
        // of two further down depends on this first call.
        const auto disk = test::await(f.container->future(mainDiskSpaceProvider));
        QVERIFY(disk.value);
        QTRY_VERIFY_WITH_TIMEOUT(f.allMeasured(), kWait);
        // Kept as text now, because the row is measured again after the run.
        const QString npmBefore = f.row(QStringLiteral("npm"))->sizeText()->text();
        for (const QString &name : ticked) f.tick(name);
        QTRY_COMPARE(f.selection().size(), ticked.size());
        QTRY_VERIFY(f.page->cleanButton()->isVisible());

        QTest::mouseClick(f.page->cleanButton(), Qt::LeftButton);
        QTRY_VERIFY(f.confirmation());
        QTest::mouseClick(f.confirmation()->confirmButton(), Qt::LeftButton);
        // The total takes in skipped and failing steps, so it equals the number of ticks in every
        // case. The overlay and the new measuring are waited for separately, since they may end
        // later.
        QTRY_VERIFY_WITH_TIMEOUT(f.container->read(devCacheCleanProvider).lastRun.total == ticked.size(), kWait);
        QTRY_VERIFY(!f.page->overlay()->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(f.allMeasured(), kWait);

        QCOMPARE(f.page->failureLine()->isVisible(), !failure.isEmpty());
        if (!failure.isEmpty()) QCOMPARE(f.page->failureLine()->text(), failure);
        QStringList shownReasons;
        // Lines that exist but are hidden are left out, so the comparison is with what the user
        // sees.
        for (const QLabel *line : f.page->report()->reasonLines())
            if (line->isVisible()) shownReasons << line->text();
        QCOMPARE(shownReasons, reasons);
        QCOMPARE(f.page->skippedText()->isVisible(), !skipped.isEmpty());
        if (!skipped.isEmpty()) QCOMPARE(f.page->skippedText()->text(), skipped);
        // The whole Trash is compared, hidden names included, so anything moved without being
        // ticked fails as well. Both lists are sorted because the folder's order says nothing
        // about the order of the moves.
        QStringList inTrash = QDir(f.home.path() + "/.Trash").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        inTrash.sort();
        trashed.sort();
        QCOMPARE(inTrash, trashed);
        // What was cleaned has left the selection; what failed or was skipped is still ticked.
        QCOMPARE(f.selection(), stillTicked);

        const QStringList calls = f.tools.calls();
        // Checked both ways: the command ran with exactly these arguments where npm was ticked and
        // present, and did not run otherwise, as in the Gradle case, where npm exists but is not
        // ticked.
        QCOMPARE(calls.contains(QStringLiteral("npm [cache] [clean] [--force]")), ticked.contains("npm") && npm != "missing");
        if (gradleRunning) {
            QVERIFY(calls.contains(QStringLiteral("pgrep [-f] [GradleDaemon]")));
            QVERIFY(QFileInfo::exists(f.home.path() + "/.gradle/caches"));
        }
        if (npm == QLatin1String("empties") && ticked.contains("npm")) {
            // Measured again after the clean, and the disk figures asked for again.
            QCOMPARE(npmBefore, QStringLiteral("1.3 GB"));
            // The row remains at 0 B because the command removes only what is inside _cacache and
            // leaves the folder itself.
            QTRY_COMPARE(f.row(QStringLiteral("npm"))->sizeText()->text(), QStringLiteral("0 B"));
            // 9540 MiB is about 9.3 GB; without the 3.4 GB and 2.1 GB versions 3.8 GB are left,
            // which is the 18.1 entry alone.
            QTRY_COMPARE(f.row(QStringLiteral("iOS DeviceSupport"))->sizeText()->text(), QStringLiteral("3.8 GB"));
            // The list is read again after the run; its rows follow when it arrives.
            QTRY_COMPARE(f.rowNames().mid(1, 2), (QStringList{"18.1 (22B83)", "watchOS DeviceSupport"}));
            // One call for the load awaited above and one after the clean.
            QTRY_COMPARE(f.tools.calls().filter(QStringLiteral("df [-h] [/]")).size(), 2);
        }
        // A refresh clears the report.
        f.page->refreshAction()->trigger();
        QTRY_VERIFY(!f.page->failureLine()->isVisible());
        QTRY_VERIFY(!f.page->skippedText()->isVisible());
    }

    void theOverlayNamesTheCacheBeingCleaned() {
        PageFixture f;
        const QString go = f.tools.dir() + QStringLiteral("/go-on");
        // The clean command waits until the test creates the file, which holds the run at its
        // first step for as long as the checks need. Without it the step could be over before the
        // overlay is looked at.
        f.tools.addScriptByArguments(QStringLiteral("npm"),
                                     {{QStringLiteral("cache clean --force"),
                                       QStringLiteral("while [ ! -e '%1' ]; do /bin/sleep 0.05; done").arg(go)}});
        f.open();
        QTRY_VERIFY_WITH_TIMEOUT(f.allMeasured(), kWait);
        f.tick(QStringLiteral("npm"));
        f.tick(QStringLiteral("Yarn"));
        QTRY_VERIFY(f.page->cleanButton()->isVisible());
        QTest::mouseClick(f.page->cleanButton(), Qt::LeftButton);
        QTRY_VERIFY(f.confirmation());
        QTest::mouseClick(f.confirmation()->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(f.page->overlay()->isActive());
        QTRY_COMPARE(f.page->progressPanel()->titleText()->text(), QStringLiteral("Cleaning npm..."));
        // The count is of finished steps, so it is still 0 while the first one runs.
        QCOMPARE(f.page->progressPanel()->countText()->text(), QStringLiteral("0 of 2"));
        // No refresh can be started while a clean is under way.
        QVERIFY(!f.page->refreshAction()->isEnabled());
        // Opening the file for writing creates it, and that alone ends the script's loop.
        QFile release(go);
        QVERIFY(release.open(QIODevice::WriteOnly));
        QTRY_VERIFY(!f.page->overlay()->isActive());
        // The step after the awaited command was carried out too; with no yarn tool it goes into
        // the Trash.
        QVERIFY(f.inTrash(QStringLiteral("Yarn")));
    }

    // Without go, the module cache (read-only by design) goes to the Trash writable for its
    // owner, so the Trash can be emptied; a link inside it is not followed.
    void goModulesWithoutGoLeaveForTheTrashWritable() {
        PageFixture f;
        const QString mod = f.home.path() + QStringLiteral("/go/pkg/mod");
        const QString outside = f.home.mkdir(QStringLiteral("elsewhere"));
        // The link has to be made while the folder is still writable: after the chmod below
        // nothing can be created in it.
        QVERIFY(QFile::link(outside, mod + QStringLiteral("/cache/linked")));
        // The link's target is read-only too. A change of permissions that followed the link would
        // make it writable, and the last check would see that.
        QVERIFY(::chmod(QFile::encodeName(outside).constData(), 0555) == 0);
        for (const QString &folder : {mod + QStringLiteral("/cache/download"), mod + QStringLiteral("/cache"), mod})
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        f.open();
        QTRY_VERIFY_WITH_TIMEOUT(f.allMeasured(), kWait);
        f.tick(QStringLiteral("Go modules"));
        QTRY_VERIFY(f.page->cleanButton()->isVisible());
        QTest::mouseClick(f.page->cleanButton(), Qt::LeftButton);
        QTRY_VERIFY(f.confirmation());
        QVERIFY(f.confirmation()->findChild<QLabel *>(QStringLiteral("alertMessage"))->text().contains(
            QStringLiteral("Go modules · 690.0 MB · moved to the Trash")));
        QTest::mouseClick(f.confirmation()->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(f.inTrash(QStringLiteral("mod")), kWait);

        const QString trashed = f.home.path() + QStringLiteral("/.Trash/mod");
        // The top folder and both levels below it are checked, so making only the moved folder
        // itself writable is not enough.
        for (const QString &folder : {trashed, trashed + QStringLiteral("/cache"), trashed + QStringLiteral("/cache/download")})
            QVERIFY2(QFileInfo(folder).permissions().testFlag(QFileDevice::WriteOwner), qPrintable(folder));
        QVERIFY(!QFileInfo(outside).permissions().testFlag(QFileDevice::WriteOwner));
        // Puts the write permission back before the temporary home is removed.
        QVERIFY(::chmod(QFile::encodeName(outside).constData(), 0755) == 0);
    }

    // Stop while a tool's command runs: its process group is ended, the step counts as
    // stopped, and nothing after it is touched.
    void stopEndsTheRunningCommandAndStartsNothingElse() {
        PageFixture f;
        // Only the clean hangs (the listing asks npm where its cache is), and it starts a child.
        const QString pids = f.tools.dir() + QStringLiteral("/npm.pids");
        // The script writes its own process id, starts a sleep in the background, writes that id
        // as well and waits. Ending only the shell would leave the sleep running, which is how the
        // test tells a process from its whole group.
        f.tools.addScriptByArguments(
            QStringLiteral("npm"),
            {{QStringLiteral("cache clean --force"),
              QStringLiteral("echo $$ >> '%1'\n/bin/sleep 1000 &\necho $! >> '%1'\nwait").arg(pids)}});
        // Gives the ids written so far, and an empty list while the file does not exist yet, so it
        // can be polled.
        const auto started = [&pids] {
            QFile file(pids);
            return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                                  : QStringList();
        };
        // This pgrep would report nothing running; it is here so that a call to it gets recorded.
        f.tools.add(QStringLiteral("pgrep"), QString(), 1);
        f.open();
        QTRY_VERIFY_WITH_TIMEOUT(f.allMeasured(), kWait);
        for (const char *name : {"17.5.1 (21F90)", "npm", "Maven"}) f.tick(QString::fromLatin1(name));
        QTRY_COMPARE(f.selection().size(), 3);
        QTRY_VERIFY(f.page->cleanButton()->isVisible());
        QTest::mouseClick(f.page->cleanButton(), Qt::LeftButton);
        QTRY_VERIFY(f.confirmation());
        QTest::mouseClick(f.confirmation()->confirmButton(), Qt::LeftButton);
        // Two ids mean that the shell and its child are both running. The version before npm has
        // been dealt with by then, since the steps run one after the other.
        QTRY_VERIFY_WITH_TIMEOUT(started().size() == 2, kWait);
        QVERIFY(f.page->progressPanel()->stopButton()->isVisible());

        QTest::mouseClick(f.page->progressPanel()->stopButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!f.page->overlay()->isActive(), kWait);
        // Polled, because a process may take a moment to disappear after it was told to end.
        for (const QString &pid : started()) QTRY_VERIFY(test::processGone(pid));
        // Only the moved version counts as done. The interrupted npm is neither among the finished
        // steps nor a failure.
        QCOMPARE(f.page->report()->stoppedLine()->text(), QStringLiteral("Stopped after 1 of 3."));
        QVERIFY(f.page->report()->stoppedLine()->isVisible());
        QVERIFY(!f.page->failureLine()->isVisible());
        // The one item moved before the stop. The interrupted npm must not fall back to moving its
        // folder.
        QCOMPARE(QDir(f.home.path() + "/.Trash").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"17.5.1 (21F90)"});
        QVERIFY(QFileInfo::exists(f.home.path() + "/.m2/repository"));
        QVERIFY(f.tools.calls().filter(QStringLiteral("pgrep")).isEmpty()); // Maven's step never began
        // The interrupted step and the one that never began both keep their ticks; the finished
        // one has lost its own.
        QCOMPARE(f.selection(), (QStringList{"npm", "maven"}));
    }

    // Ten caches of many files measured side by side: the page's loop keeps turning.
    void sizesComeInWhileTheLoopKeepsTurning() {
        // Not the shared fixture: the home starts without the Mac caches, so the rows and bytes
        // expected below come from the generated trees alone.
        test::TempHome home;
        test::FakeTools tools;
        qint64 expected = 0;
        for (const char *folder : {".npm/_cacache", "Library/Caches/Yarn", "Library/pnpm/store", ".bun/install/cache",
                                   ".gradle/caches", ".m2/repository", ".cargo/registry", "go/pkg/mod",
                                   "Library/Caches/pip", ".nuget/packages"}) {
            const QString root = home.path() + QLatin1Char('/') + QString::fromLatin1(folder);
            // Only the parent is made here; the generator gets a root that does not exist yet and
            // returns the bytes it wrote.
            QVERIFY(QDir().mkpath(QFileInfo(root).path()));
            const qint64 written = test::generateTree(root, 20, 50);
            QVERIFY(written > 0);
            expected += written;
        }
        ProviderContainer container;
        test::noRetries(container);
        // Started before the page is built, so the time for building it is watched as well.
        test::EventLoopChecker checker;
        DevCachesPage page(container);
        page.show();
        // Needed before the wait below: the lambda has no test for an empty list and would be true
        // at once.
        QTRY_VERIFY(!page.rows().isEmpty());
        const auto allMeasured = [&page] {
            const QList<DevCacheRow *> rows = page.rows();
            return std::all_of(rows.begin(), rows.end(), [](const DevCacheRow *row) { return row->data().measured; });
        };
        QTRY_VERIFY_WITH_TIMEOUT(allMeasured(), kWait);
        // Stopped before the results are added up, so that the checks themselves do not count as a
        // gap.
        checker.stop();
        QCOMPARE(page.rows().size(), 10);
        qint64 total = 0;
        for (const DevCacheRow *row : page.rows()) total += row->data().bytes;
        // Compared in exact bytes, not as shown text, so a file missed or counted twice in any of
        // the ten trees changes the sum.
        QCOMPARE(total, expected);
        // The longest gap is only logged, as it depends on the load of the machine; what is
        // required is that the loop turned at all.
        qInfo("longest gap %lld ms", checker.longestGapMs());
        QVERIFY(checker.ticks() > 0);
    }
};

// Supplies main() with the application object the widgets need. The moc file is included below
// because the test class is declared in this source file and not in a header.
QTEST_MAIN(TestDevCachesPage)
#include "test_dev_caches_page.moc"
