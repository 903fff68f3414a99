/*
 * Drives the Docker page's inventory list from its data source to the drawn rows and checks what a
 * user would see and how often the report is read. Four of the tests go through a page fixture
 * with a fake data source; another builds the page by hand around the same fake, and the last two
 * use the real data source over fake command-line tools. Rows are compared as flat text taken from
 * the list's model, while call counters on the fake show when a read began. Reads are
 * asynchronous, so a test first waits for the list or a counter and only then compares details.
 */
#include "features/docker/data/datasources/docker_datasource_impl.h"
#include "features/docker/docker_page_fixture.h"
#include "features/docker/presentation/widgets/docker_inventory_list.h"
#include "features/docker/presentation/widgets/docker_inventory_view.h"
#include "support/fake_tools.h"
#include "support/mac_fixtures.h"
#include "support/temp_home.h"
#include "widgets/alert_dialog.h"
#include "widgets/system_colors.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QWheelEvent>

#include <qcoro/qcorosignal.h>

using namespace zazo;
using namespace zazo::test;

namespace {

// Holds only the inventory back, to see what the view shows while a new list is read.
class HeldInventoryDocker : public FakeDockerDatasource {
public:
    // Looked at once, when a read begins, so it must be set before the action that triggers the
    // read. Clearing it later does not free a read that is already waiting.
    bool holdInventory = false;
    // A held read waits for the next opened signal, so a test opens the gate only after
    // inventoryCalls shows that the read has begun.
    Gate inventoryGate;

    QCoro::Task<DockerInventoryEntity> getInventory() override {
        // Counted before the wait, so a test can tell that a held read has started although it has
        // not yet returned.
        ++inventoryCalls;
        if (holdInventory) co_await qCoro(&inventoryGate, &Gate::opened);
        // The member is copied after the wait. A held read therefore returns what the inventory
        // holds when the gate opens, not what it held at the call.
        co_return DockerInventoryEntity(inventory);
    }
};

// Returns the concrete type rather than the base, so that a test can reach the gate and the call
// counters after handing the object to the page.
std::shared_ptr<HeldInventoryDocker> dockerWith(const DockerInventoryEntity &inventory) {
    auto docker = std::make_shared<HeldInventoryDocker>();
    docker->inventory = inventory;
    return docker;
}

// Null as long as the page holds no list, so tests use it both as a waiting condition and as proof
// that the list is absent.
DockerInventoryList *list(const PageFixture &f) { return f.page->findChild<DockerInventoryList *>(); }

// Every row as "title | detail | value", a warned row marked with "!".
QStringList rows(const DockerInventoryList &view) {
    QStringList result;
    const QAbstractItemModel *model = view.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        QString line = index.data(Qt::DisplayRole).toString() + QStringLiteral(" | ")
                       + index.data(DockerInventoryListModel::DetailRole).toString();
        const QString value = index.data(DockerInventoryListModel::ValueRole).toString();
        // A row without a value ends after its detail. A group heading such as "Containers | 2"
        // keeps its count in the detail and so has two parts, not three.
        if (!value.isEmpty()) line += QStringLiteral(" | ") + value;
        if (index.data(DockerInventoryListModel::WarnRole).toBool()) line += QStringLiteral(" !");
        result << line;
    }
    return result;
}

// How many pixels of the row are close to `color`.
int pixelsNear(const DockerInventoryList &view, int row, const QColor &color) {
    const QRect rect = view.visualRect(view.model()->index(row, 0));
    // Grabbing renders the viewport through its real painting, so the count covers text and icon
    // alike. The cast is needed because grab is not const. The image is in device pixels, so a
    // denser screen gives a larger count; callers should test for a threshold or for zero, not for
    // an exact number.
    const QImage image = const_cast<DockerInventoryList &>(view).viewport()->grab(rect).toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The three channel differences are added up, which lets in slightly blended edge
            // pixels. A pixel 10 off in each channel gives 30 and counts; one 15 off in each gives
            // 45 and does not.
            if (std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green())
                    + std::abs(pixel.blue() - color.blue()) < 40)
                ++count;
        }
    return count;
}

} // namespace

// QTest runs each private slot as a test and feeds it the rows of the slot with the same name plus
// "_data", so the names of such a pair must change together.
class TestDockerInventoryView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void inventory_data() {
        QTest::addColumn<DockerInventoryEntity>("inventory");
        QTest::addColumn<QStringList>("expectedRows");
        QTest::addColumn<QString>("buildCache");

        DockerInventoryEntity cacheOnly;
        // Two times 1024 cubed, hence exactly "2.00 GB". The row also shows that the volume and
        // image groups appear with zero counts once anything is stored, while the container group
        // is left out when there are no containers.
        cacheOnly.buildCacheBytes = 2147483648;
        QTest::newRow("build cache only")
            << cacheOnly << QStringList{QStringLiteral("Volumes | 0 · 0 B"), QStringLiteral("Imagens | 0 · 0 B")}
            << QStringLiteral("Cache de build: 2.00 GB");
        // Headings carry the sum of their rows: 1.20 GB, 393.2 MB and 94.0 MB make 1716 MB, which
        // divided by 1024 is 1.68 GB. The cache line stays in MB because 1001.4 is still below
        // 1024.
        QTest::newRow("a developer's engine")
            << developerInventory()
            << QStringList{
                   QStringLiteral("Volumes | 3 · 1.68 GB"),
                   QStringLiteral("postgres-data | sem container · possível banco de dados | 1.20 GB !"),
                   QStringLiteral("3f9c2a7d1e8b4c6f0a5d9e2b7c1f4a8d6e3b0c9f2a5d8e1b4c7f0a3d6e9b2c5f | 2 container(s) | 393.2 MB"),
                   QStringLiteral("node_modules_cache | 1 container(s) | 94.0 MB"),
                   QStringLiteral("Imagens | 3 · 702.0 MB"),
                   QStringLiteral("postgres:16 | não usada · 3 weeks ago | 431.0 MB"),
                   QStringLiteral("nginx:latest | em uso | 187.0 MB"),
                   QStringLiteral("<none>:<none> | não usada · 5 days ago | 84.0 MB"),
                   QStringLiteral("Containers | 2"),
                   QStringLiteral("web | nginx:latest · Up 2 hours | 2.0 MB"),
                   QStringLiteral("migrate | nginx:latest · Exited (0) 2 days ago | 0 B"),
               }
            << QStringLiteral("Cache de build: 1001.4 MB");
        // With nothing stored and no build cache there is no list widget at all, only a sentence,
        // so the empty expected rows select the other branch of the test.
        QTest::newRow("nothing stored") << DockerInventoryEntity{} << QStringList{} << QString();
    }
    // The groups, their rows and the build-cache line, read through the engine's report once.
    void inventory() {
        QFETCH(DockerInventoryEntity, inventory);
        QFETCH(QStringList, expectedRows);
        QFETCH(QString, buildCache);
        PageFixture f(desktopUsage(), dockerWith(inventory));
        QCOMPARE(f.text(QStringLiteral("inventoryTitle")), QStringLiteral("O que está armazenado"));
        if (expectedRows.isEmpty()) {
            // The title is there at once, but this sentence depends on the report having been
            // read, so it has to be waited for. Only then does the missing list prove something.
            QTRY_COMPARE(f.text(QStringLiteral("inventoryEmpty")), QStringLiteral("Nada armazenado."));
            QVERIFY(!list(f));
        } else {
            QTRY_VERIFY(list(f));
            QCOMPARE(rows(*list(f)), expectedRows);
            QCOMPARE(f.text(QStringLiteral("buildCache")), buildCache);
            QTRY_COMPARE(f.page->findChild<QLabel *>(QStringLiteral("buildCache"))->isVisible(), !buildCache.isEmpty());
            // Every row is on the page at its full height: the list never scrolls on its own.
            const QRect last = list(f)->visualRect(list(f)->model()->index(expectedRows.size() - 1, 0));
            // QRect::bottom() is the last pixel inside the rectangle, so one is added to get the
            // height. A last row starting at 380 and 20 high has its bottom at 399, which fits a
            // viewport of 400.
            QCOMPARE(last.bottom() + 1, list(f)->viewport()->height());
        }
        // Checked last, after the page has settled, so that a second read caused by building the
        // rows would be noticed.
        QCOMPARE(f.docker->inventoryCalls, 1);
        QVERIFY(f.container.contains(dockerInventoryProvider));
    }

    // The window builds every page at start; the costly report waits until the page shows.
    void readOnlyOnceShown() {
        // The page is built by hand here because the test needs to decide when show() is called.
        auto docker = dockerWith(developerInventory());
        docker->usage = desktopUsage();
        ProviderContainer container({dockerDatasourceProvider.overrideWithValue(docker),
                                     diskDatasourceProvider.overrideWithValue(std::make_shared<FakeDiskDatasource>())});
        noRetries(container);
        DockerUsagePage page(container);
        page.resize(760, 900);
        QTRY_VERIFY(page.findChild<DockerInventoryView *>());
        // Lets the event loop run for a moment. Without it the zero below would also hold for a
        // read that was queued but had not started yet.
        QTest::qWait(20);
        QCOMPARE(docker->inventoryCalls, 0);
        page.show();
        QTRY_VERIFY(page.findChild<DockerInventoryList *>());
        QCOMPARE(docker->inventoryCalls, 1);
    }

    // The warned row is orange with its triangle; the others carry no orange at all. What
    // assistive technology reads names the warning too.
    void databaseVolumeIsWarnedInOrange() {
        PageFixture f(desktopUsage(), dockerWith(developerInventory()));
        QTRY_VERIFY(list(f));
        QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
        // Taken from the list's own palette, so the comparison follows the colours in use instead
        // of a fixed value.
        const QColor orange = SystemColors::orange(list(f)->palette());
        QVERIFY2(pixelsNear(*list(f), 1, orange) > 20, "postgres-data is not drawn in orange");
        // Row 0 is the "Volumes" heading, so row 1 is postgres-data and row 2 the volume with the
        // long hexadecimal name. Row 5 is the image postgres:16: a database name on an image must
        // not bring the warning colour.
        QCOMPARE(pixelsNear(*list(f), 2, orange), 0);
        QCOMPARE(pixelsNear(*list(f), 5, orange), 0);
        // The spoken order is title, value, detail, unlike the order that rows() uses. A heading
        // has no value, so its text has two parts.
        QCOMPARE(list(f)->model()->index(1, 0).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("postgres-data, 1.20 GB, sem container · possível banco de dados"));
        QCOMPARE(list(f)->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Volumes, 3 · 1.68 GB"));
    }

    // The wheel over the list scrolls the page: the list has no scrolling of its own.
    void wheelOverTheListScrollsThePage() {
        DockerInventoryEntity many = developerInventory();
        // Sixty extra images make the list taller than the window. Without them the page would
        // have no scroll range and the wheel could move nothing.
        for (int i = 0; i < 60; ++i) many.images.append({QStringLiteral("app"), QString::number(i), 1000, 1, QStringLiteral("1 day ago")});
        PageFixture f(desktopUsage(), dockerWith(many));
        QTRY_VERIFY(list(f));
        QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
        QScrollBar *pageBar = f.page->findChild<QScrollArea *>(QStringLiteral("dockerScroll"))->verticalScrollBar();
        // A precondition: if the page already fitted, the comparison after the wheel event could
        // not succeed.
        QVERIFY(pageBar->maximum() > 0);
        const int before = pageBar->value();
        QWidget *viewport = list(f)->viewport();
        const QPoint inside(viewport->width() / 2, 10);
        // An angle of -120 is one notch of an ordinary wheel towards the user, which scrolls down
        // and so raises the bar's value.
        QWheelEvent wheel(inside, viewport->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // As from the mouse: Qt passes only the system's own wheel events on to the parents.
        // (sendEvent would clear the mark, so the event goes to notify() as QTest's keys do).
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(viewport, &wheel);
        QVERIFY(pageBar->value() > before);
        // The list's bar has to stay at the top; otherwise the list would have taken part of the
        // movement for itself.
        QCOMPARE(list(f)->verticalScrollBar()->value(), 0);
    }

    // After a prune the page measures again and, with the engine answering, the list is read
    // again; the old list stays on screen until the new one arrives.
    void listIsReadAgainAfterAPrune() {
        DockerUsageModel usage = desktopUsage();
        auto docker = dockerWith(developerInventory());
        PageFixture f(usage, docker);
        QTRY_VERIFY(list(f));
        // Kept across the refresh and the prune to show that the page goes on using this very
        // widget. A QPointer turns null if the widget is destroyed.
        QPointer<DockerInventoryList> shown = list(f);
        const QStringList before = rows(*shown);

        // A refresh reads the list again; the same list rebuilds no row.
        QSignalSpy resets(shown->model(), &QAbstractItemModel::modelReset);
        QTest::mouseClick(f.refreshButton(), Qt::LeftButton);
        QTRY_COMPARE(docker->inventoryCalls, 2);
        // The button is enabled again when the refresh is over, and the short wait after it gives
        // a late model reset time to show up in the spy.
        QTRY_VERIFY(f.refreshButton()->isEnabled());
        QTest::qWait(20);
        QCOMPARE(resets.size(), 0);

        // The last image is the untagged one of 84.0 MB. Removing it and clearing the cache gives
        // one row fewer and no cache line.
        DockerInventoryEntity pruned = developerInventory();
        pruned.images.removeLast();
        pruned.buildCacheBytes = 0;
        docker->inventory = pruned;
        // Both the new inventory and the hold are set before the clicks, because the read after
        // the prune begins without further help from the test.
        docker->holdInventory = true;
        // A prune takes two clicks: the card's action and then the confirm button.
        QTest::mouseClick(qobject_cast<QPushButton *>(f.safe()->action()), Qt::LeftButton);
        QTest::mouseClick(f.safe()->confirmation()->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(docker->inventoryCalls, 3);
        QCOMPARE(docker->pruneCalls, 1);
        // One measurement when the page opened, one for the refresh and one after the prune.
        QCOMPARE(docker->usageCalls, 3);
        QTest::qWait(20);
        // The third read is still waiting at the gate here, so the same widget with the same rows
        // proves that a pending read does not clear the list.
        QCOMPARE(list(f), shown.data());
        QCOMPARE(rows(*shown), before);

        docker->inventoryGate.open();
        // Only one row goes: the image heading stays, with a smaller count and sum, so 11 rows
        // become 10.
        QTRY_COMPARE(rows(*shown).size(), before.size() - 1);
        QVERIFY(!rows(*shown).contains(QStringLiteral("<none>:<none> | não usada · 5 days ago | 84.0 MB")));
        QVERIFY(!f.page->findChild<QLabel *>(QStringLiteral("buildCache"))->isVisible());
        QCOMPARE(docker->inventoryCalls, 3);
        // The new content arrives in a single reset, and none happened while the read was held.
        QCOMPARE(resets.size(), 1);
    }

    // The engine stops answering: the prompt replaces the list and the holder is released;
    // a measurement that still finds it stopped never asks for the list.
    void promptReleasesTheInventory() {
        PageFixture f(desktopUsage(), dockerWith(developerInventory()));
        QTRY_VERIFY(list(f));
        QVERIFY(f.container.contains(dockerInventoryProvider));
        // Set before the click, since the refresh measures at once and has to find the engine
        // stopped.
        f.docker->usage = stoppedDesktopUsage();
        QTest::mouseClick(f.refreshButton(), Qt::LeftButton);
        QTRY_VERIFY(f.page->findChild<QWidget *>(QStringLiteral("startPrompt")));
        // Waited for, because the provider may be released a little after the prompt has appeared.
        QTRY_VERIFY(!f.container.contains(dockerInventoryProvider));
        QCOMPARE(f.text(QStringLiteral("startPromptText")),
                 QStringLiteral("Para listar imagens, containers e volumes, o Docker Desktop precisa estar rodando."));
        QTest::mouseClick(f.refreshButton(), Qt::LeftButton);
        // The opening measurement and two refreshes make three. The inventory count below remains
        // at the one read made while the engine still answered.
        QTRY_COMPARE(f.docker->usageCalls, 3);
        QTest::qWait(20);
        QCOMPARE(f.docker->inventoryCalls, 1);
        QVERIFY(!f.container.contains(dockerInventoryProvider));
    }

    // The whole way from the engine's own verbose report, on a Mac's tools, to the rows
    // (Docker writes decimal units; the page shows binary ones).
    void realReportFillsTheList() {
        TempHome home;
        FakeTools tools;
        // The second argument decides whether the engine answers; startDockerDesktop passes false
        // and gets the prompt instead.
        addMacDocker(tools, true);
        ProviderContainer container({dockerDatasourceProvider.overrideWithValue(std::make_shared<DockerDatasourceImpl>(
                                         home.path() + QStringLiteral("/Applications"))),
                                     diskDatasourceProvider.overrideWithValue(std::make_shared<FakeDiskDatasource>())});
        noRetries(container);
        DockerUsagePage page(container);
        page.resize(760, 900);
        page.show();
        DockerInventoryList *shown = nullptr;
        // The assignment sits inside the condition so that each poll searches again, and the
        // pointer is set by the time the wait ends.
        QTRY_VERIFY((shown = page.findChild<DockerInventoryList *>()));
        // 523400000 bytes divided by 1048576 show as 499.2 MB. Volumes and images come largest
        // first, while the containers keep the report's order, which is why 63 B stands above 1.1
        // KB.
        QCOMPARE(rows(*shown), QStringList({
                                   QStringLiteral("Volumes | 2 · 545.1 MB"),
                                   QStringLiteral("3f9a1c0d2b4e5f6a7b8c9d0e1f2a3b4c | sem container | 499.2 MB"),
                                   QStringLiteral("shop_pgdata | 1 container(s) · possível banco de dados | 46.0 MB !"),
                                   QStringLiteral("Imagens | 3 · 1.69 GB"),
                                   QStringLiteral("<none>:<none> | não usada · 2 months ago | 1.12 GB"),
                                   QStringLiteral("postgres:16 | em uso | 411.0 MB"),
                                   QStringLiteral("nginx:latest | em uso | 178.3 MB"),
                                   QStringLiteral("Containers | 2"),
                                   QStringLiteral("shop-db-1 | postgres:16 · Up 2 days | 63 B"),
                                   QStringLiteral("web | nginx:latest · Exited (0) 9 days ago | 1.1 KB"),
                               }));
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("buildCache"))->text(), QStringLiteral("Cache de build: 298.0 MB"));
        // The fake tools record each command with its arguments in brackets, so this shows that
        // the costly command ran once for the whole page.
        QCOMPARE(tools.calls().filter(QStringLiteral("docker [system] [df] [-v] [--format] [{{json .}}]")).size(), 1);
    }

    void startDockerDesktop_data() {
        QTest::addColumn<bool>("openFails");
        // Both rows go through the same checks: even when the command fails, the page waits,
        // measures again and keeps the prompt.
        QTest::newRow("Docker Desktop opens") << false;
        QTest::newRow("open fails") << true;
    }
    // With the real data source on a Mac's tools: the prompt, `open -a Docker`, then a new
    // measurement only after four more seconds, and never the verbose report.
    void startDockerDesktop() {
        QFETCH(bool, openFails);
        TempHome home;
        FakeTools tools;
        addMacDocker(tools, false);
        if (openFails) tools.add(QStringLiteral("open"), QString(), 1, QStringLiteral("Unable to find application named 'Docker'\n"));
        else tools.add(QStringLiteral("open"), QString());
        auto disk = std::make_shared<FakeDiskDatasource>();
        // The waits are replaced by short ones, so the grace period checked below is the one from
        // quickWaits.
        ProviderContainer container({dockerDatasourceProvider.overrideWithValue(std::make_shared<DockerDatasourceImpl>(
                                         home.path() + QStringLiteral("/Applications"))),
                                     diskDatasourceProvider.overrideWithValue(disk), quickWaitsOverride()});
        noRetries(container);
        DockerUsagePage page(container);
        page.resize(760, 900);
        page.show();
        QPushButton *start = nullptr;
        QTRY_VERIFY((start = page.findChild<QPushButton *>(QStringLiteral("startDockerButton"))));
        // Looking up docker serves as the mark of a measurement, so the count relies on one such
        // lookup in each of them.
        const auto measurements = [&] { return tools.calls().filter(QStringLiteral("which [docker]")).size(); };
        QCOMPARE(measurements(), 1);

        QElapsedTimer sinceClick;
        // Started before the click, so the elapsed time covers the whole grace period and cannot
        // come out shorter than it.
        sinceClick.start();
        QTest::mouseClick(start, Qt::LeftButton);
        QTRY_VERIFY(tools.calls().contains(QStringLiteral("open [-a] [Docker]")));
        QVERIFY(start->isEnabled());
        QTRY_COMPARE(measurements(), 2);
        QVERIFY2(sinceClick.elapsed() >= quickWaits().dockerStartGrace.count(), qPrintable(QString::number(sinceClick.elapsed())));
        // Waits for the second measurement to finish. Before that, a prompt still on screen would
        // say nothing about its result.
        QTRY_VERIFY(page.refreshAction()->isEnabled());
        QVERIFY(page.findChild<QWidget *>(QStringLiteral("startPrompt")));
        QCOMPARE(tools.calls().filter(QStringLiteral("[-v]")), QStringList());
        QVERIFY(!container.contains(dockerInventoryProvider));
    }
};

// Widgets need a full QApplication, which this macro creates. The moc include that follows is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDockerInventoryView)
#include "test_docker_inventory_view.moc"
