// Screenshots for people to look at: the home window with each section selected, the About
// dialog, light and dark. Pages render with fixture data from galleryOverrides().

#include "core/app_constants.h"
#include "core/state/provider_container.h"
#include "features/disk/presentation/providers/disk_providers.h"
#include "features/docker/fake_docker_datasource.h"
#include "features/dev_caches/presentation/pages/dev_caches_page.h"
#include "features/dev_caches/presentation/providers/dev_cache_clean_notifier.h"
#include "features/dev_caches/presentation/providers/dev_cache_sizes_notifier.h"
#include "features/dev_caches/presentation/providers/dev_caches_providers.h"
#include "features/docker/presentation/providers/docker_providers.h"
#include "features/scanner/presentation/pages/home_page.h"
#include "features/scanner/presentation/pages/scanner_page.h"
#include "features/scanner/presentation/pages/storage_analysis_page.h"
#include "features/scanner/presentation/widgets/category_details_sheet.h"
#include "features/scanner/presentation/widgets/storage_analysis_section.h"
#include "features/scanner/presentation/providers/delete_progress_notifier.h"
#include "features/scanner/presentation/providers/scanner_controller.h"
#include "features/scanner/presentation/providers/scanner_providers.h"
#include "features/scanner/presentation/providers/storage_analysis_provider.h"
#include "features/simulators/presentation/pages/simulator_runtimes_page.h"
#include "features/simulators/presentation/providers/selected_simulator_runtimes_notifier.h"
#include "features/simulators/presentation/providers/simulator_delete_progress_notifier.h"
#include "features/simulators/presentation/providers/simulator_providers.h"
#include "features/simulators/presentation/widgets/simulator_runtime_row.h"
#include "features/scanner/presentation/widgets/about_dialog.h"
#include "features/scanner/presentation/widgets/home_sidebar.h"
#include "services/update_service.h"
#include "support/fake_update_service.h"
#include "support/await.h"
#include "support/no_retries.h"
#include "support/fake_platform.h"
#include "support/fake_tools.h"
#include "support/mac_fixtures.h"
#include "support/temp_home.h"
#include "widgets/alert_dialog.h"
#include "widgets/app_theme.h"

#include <QDir>
#include <QMainWindow>
#include <QPushButton>
#include <QPainter>
#include <QScrollArea>
#include <QtTest>

using namespace zazo;

namespace {

// The update check stays off the network while screenshots are taken.
// Fixture data for every page: add a feature's fake data sources here.
// Docker Desktop running with a developer's images and volumes, measured once.
std::shared_ptr<DockerDatasource> dockerFake() {
    auto docker = std::make_shared<test::FakeDockerDatasource>();
    docker->usage = test::desktopUsage();
    docker->inventory = test::developerInventory();
    return docker;
}

std::vector<Override> galleryOverrides() {
    return {
        updateServiceProvider.overrideWithValue(std::make_shared<test::SilentUpdateService>()),
        dockerDatasourceProvider.overrideWithValue(dockerFake()),
    };
}

// One file per section: "home_<index>_<name>_<light|dark>.png".
const QStringList kSectionFiles{QStringLiteral("overview"), QStringLiteral("runtimes"),   QStringLiteral("docker"),
                                QStringLiteral("downloads"), QStringLiteral("caches"),     QStringLiteral("logs"),
                                QStringLiteral("xcode"), QStringLiteral("dev_caches")};

QString galleryPath(const QString &name, bool dark) {
    return QStringLiteral(ZAZO_GALLERY_DIR "/%1_%2.png").arg(name, dark ? QStringLiteral("dark") : QStringLiteral("light"));
}

// Waits until every holder a section shows has its data or its error, then lets the page
// draw it: a picture is never taken of a load still under way.
template<typename... Holders>
void settle(ProviderContainer &container, const Holders &...holders) {
    (test::await(container.future(holders)), ...);
    QCoreApplication::processEvents();
}

// After a change made by hand: queued redraws and the ring's animation run their course.
void settleDrawing() {
    QTest::qWait(200);
    QCoreApplication::processEvents();
}

void settleSection(ProviderContainer &container, int section) {
    switch (section) {
    case 0:
        settle(container, mainDiskSpaceProvider, diskDevicesProvider, storageAnalysisProvider);
        settleDrawing(); // the ring's opening animation
        break;
    case 1:
        settle(container, simulatorRuntimesProvider);
        break;
    case 2:
        settle(container, dockerUsageProvider);
        // The list is asked for once the page shows it with the engine answering.
        if (container.read(dockerUsageProvider).valueOrNull()->engineReachable) settle(container, dockerInventoryProvider);
        break;
    case 3:
        settle(container, downloadsItemsProvider);
        break;
    case 4:
        settle(container, cacheItemsProvider);
        break;
    case 5:
        settle(container, logItemsProvider);
        break;
    case 6:
        settle(container, xcodeItemsProvider);
        break;
    case 7: {
        settle(container, devCachesProvider);
        // Every cache's walk has ended.
        const auto measured = [&container] {
            const DevCacheSizes sizes = container.read(devCacheSizesProvider);
            return !sizes.isEmpty() && std::all_of(sizes.begin(), sizes.end(),
                                                   [](const DevCacheMeasurement &m) { return m.size.has_value(); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(measured(), 60000); // background-priority walks on a busy machine // background-priority walks on a busy machine
        settleDrawing();
        break;
    }
    default:
        settle(container);
        break;
    }
}

// The home window on the gallery's fakes in the given appearance, shown at 1200 × 800.
struct GalleryWindow {
    explicit GalleryWindow(bool dark) {
        AppTheme::apply(dark);
        test::noRetries(container);
        window.setWindowTitle(QStringLiteral("Corvane Zazo"));
        home = new HomePage(container, &window);
        window.setCentralWidget(home);
        window.resize(1200, 800);
        window.show();
    }

    ProviderContainer container{galleryOverrides()};
    QMainWindow window;
    HomePage *home = nullptr;
};

} // namespace

class GalleryHome : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY(QDir().mkpath(QStringLiteral(ZAZO_GALLERY_DIR)));
        platform_.version = QStringLiteral("1.4.2");
        test::addMacDf(tools_);
        test::addMacHome(home_);
        test::addMacDevCaches(home_);
        test::addMacXcrun(tools_);
        QVERIFY(!test::awaitVoid(AppConstants::loadPackageInfo(platform_)));
    }

    void homeWindow_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void homeWindow() {
        QFETCH(bool, dark);
        GalleryWindow gallery(dark);
        ProviderContainer &container = gallery.container;
        QMainWindow &window = gallery.window;
        HomePage *home = gallery.home;
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(kSectionFiles.size(), homeSections().size());
        for (int i = 0; i < kSectionFiles.size(); ++i) {
            home->selectSection(i);
            settleSection(container, i);
            const QString path = galleryPath(QStringLiteral("home_%1_%2").arg(i).arg(kSectionFiles[i]), dark);
            QVERIFY2(window.grab().save(path), qPrintable(path));
        }

        home->showAboutDialog();
        QVERIFY(QTest::qWaitForWindowExposed(home->aboutDialog()));
        settle(container);
        QVERIFY(home->aboutDialog()->grab().save(galleryPath(QStringLiteral("about"), dark)));
        home->aboutDialog()->close();

        home->selectSection(0); // the narrow window shows the overview without its sidebar
        window.resize(556, 600);
        settleSection(container, 0);
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("home_narrow"), dark)));

        // Just wide enough for the sidebar: the cards cut their texts and stack their tiles.
        window.resize(600, 700);
        settleSection(container, 0);
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("home_600_overview"), dark)));
    }

    // A category page with two entries ticked, then the same page under its removal overlay
    // (the progress record set by hand: two of five entries handled).
    void scannerSelectionAndOverlay_data() { homeWindow_data(); }
    void scannerSelectionAndOverlay() {
        QFETCH(bool, dark);
        GalleryWindow gallery(dark);
        ProviderContainer &container = gallery.container;
        QMainWindow &window = gallery.window;
        HomePage *home = gallery.home;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        home->selectSection(4);
        const auto caches = test::awaitValue(container.future(cacheItemsProvider));
        QVERIFY(caches.size() >= 3);
        container.notifier(scannerControllerProvider)
            .selectAll(QStringLiteral("User Caches"), {caches.at(0).path, caches.at(2).path});
        settleDrawing();
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("home_4_caches_selection"), dark)));

        auto &progress = container.notifier(deleteProgressProvider);
        progress.start(5);
        progress.increment();
        progress.increment();
        settleDrawing();
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("home_4_caches_overlay"), dark)));
        progress.reset();

        // The narrowest window that keeps the sidebar: texts are cut, buttons move down whole.
        window.resize(557, 700);
        settleDrawing();
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("home_557_caches_selection"), dark)));
        const auto downloads = test::awaitValue(container.future(downloadsItemsProvider));
        container.notifier(scannerControllerProvider).toggleSelection(QStringLiteral("Downloads"), downloads.at(0).path);
        home->selectSection(3);
        settleDrawing();
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("home_557_downloads_selection"), dark)));
    }

    // The developer caches with a cache and two DeviceSupport versions ticked, the report a
    // clean run left (one failure, Gradle skipped), the confirmation, and the same page in the
    // narrowest window that keeps the sidebar.
    void devCachesSelectionAndReport_data() { homeWindow_data(); }
    void devCachesSelectionAndReport() {
        QFETCH(bool, dark);
        GalleryWindow gallery(dark);
        ProviderContainer &container = gallery.container;
        QMainWindow &window = gallery.window;
        HomePage *home = gallery.home;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        home->selectSection(7);
        settleSection(container, 7);
        auto *page = qobject_cast<DevCachesPage *>(home->currentPage());
        QVERIFY(page);
        const QString support = home_.path() + QStringLiteral("/Library/Developer/Xcode/iOS DeviceSupport/");
        container.notifier(scannerControllerProvider)
            .selectAll(kDevCachesSelectionKey, {QStringLiteral("npm"), support + QStringLiteral("17.5.1 (21F90)"),
                                                support + QStringLiteral("16.4 (20E247)")});
        settleDrawing();
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("home_7_dev_caches_selection"), dark)));

        page->cleanButton()->click();
        auto *confirmation = page->findChild<AlertDialog *>(QStringLiteral("cleanConfirmation"));
        QVERIFY(confirmation);
        QVERIFY(QTest::qWaitForWindowExposed(confirmation));
        settleDrawing();
        QPixmap shot = window.grab();
        {
            QPainter painter(&shot);
            painter.fillRect(shot.rect(), QColor(0, 0, 0, 60));
            painter.drawPixmap(confirmation->geometry().topLeft() - window.geometry().topLeft(), confirmation->grab());
        }
        QVERIFY(shot.save(galleryPath(QStringLiteral("home_7_dev_caches_confirmation"), dark)));
        confirmation->reject();

        // A run's report as the page shows it afterwards: the fake's pgrep and npm answer.
        tools_.addScript(QStringLiteral("pgrep"),
                         QStringLiteral("case \"$*\" in \"-f GradleDaemon\") echo 51234 ;; *) exit 1 ;; esac"));
        tools_.add(QStringLiteral("npm"), QString(), 1, QStringLiteral("npm ERR! code EBUSY\n"));
        container.notifier(scannerControllerProvider).selectAll(kDevCachesSelectionKey, {QStringLiteral("npm"), QStringLiteral("gradle")});
        settleDrawing();
        const auto run = test::awaitVoid(container.notifier(devCacheCleanProvider).clean(page->cleanPlan()));
        QVERIFY(!run);
        settle(container, devCachesProvider);
        window.resize(557, 700);
        settleDrawing();
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("home_557_dev_caches_report"), dark)));
        tools_.remove(QStringLiteral("pgrep"));
        tools_.remove(QStringLiteral("npm"));
    }

    // The overview's details sheet over the window, then the cleaning overlay (progress set by
    // hand: one of four entries handled).
    void overviewSheetAndOverlay_data() { homeWindow_data(); }
    void overviewSheetAndOverlay() {
        QFETCH(bool, dark);
        GalleryWindow gallery(dark);
        ProviderContainer &container = gallery.container;
        QMainWindow &window = gallery.window;
        HomePage *home = gallery.home;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *page = qobject_cast<StorageAnalysisPage *>(home->currentPage());
        QVERIFY(page);
        QTRY_VERIFY(page->analysisSection()->currentBody() == page->analysisSection()->figuresBody());
        settleDrawing();
        page->scrollArea()->ensureWidgetVisible(page->analysisSection());
        settleDrawing();
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("home_0_overview_analysis"), dark)));

        page->analysisSection()->openSheet(AppCategory::browser);
        CategoryDetailsSheet *sheet = page->analysisSection()->sheet();
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        QTest::qWait(CategoryDetailsSheet::kOpenMs + 50);
        // The sheet is a window of its own: draw it where it sits over the main window.
        QPixmap shot = window.grab();
        {
            QPainter painter(&shot);
            painter.fillRect(shot.rect(), QColor(0, 0, 0, 60));
            painter.drawPixmap(sheet->geometry().topLeft() - window.geometry().topLeft(), sheet->grab());
        }
        QVERIFY(shot.save(galleryPath(QStringLiteral("home_0_overview_sheet"), dark)));
        sheet->close();

        auto &progress = container.notifier(deleteProgressProvider);
        progress.start(4);
        progress.increment();
        settleDrawing();
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("home_0_overview_overlay"), dark)));
        progress.reset();
    }

    // The runtimes section asking before a removal, and covered by a removal's progress.
    void runtimesDialogs_data() { homeWindow_data(); }
    void runtimesDialogs() {
        QFETCH(bool, dark);
        GalleryWindow gallery(dark);
        ProviderContainer &container = gallery.container;
        QMainWindow &window = gallery.window;
        HomePage *home = gallery.home;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        home->selectSection(1);
        auto *page = qobject_cast<SimulatorRuntimesPage *>(home->sectionPage(1));
        QVERIFY(page);
        QTRY_COMPARE(page->findChildren<SimulatorRuntimeRow *>().size(), 6);
        container.notifier(selectedSimulatorRuntimesProvider)
            .selectAll({QStringLiteral("0B6D3E0A-5C2F-4A7B-9E61-3F1D8C2A7B44"), QStringLiteral("5E8B2D71-A3C6-4E09-9F47-0D1C2B3A4E5F")});
        settleDrawing();
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("home_1_runtimes_selected"), dark)));

        const auto runtimes = container.read(simulatorRuntimesProvider).value();
        page->confirmDelete({runtimes.at(1)}, container.read(simulatorRuntimeActionsProvider));
        QVERIFY(QTest::qWaitForWindowExposed(page->confirmation()));
        settleDrawing();
        QVERIFY(page->confirmation()->grab().save(galleryPath(QStringLiteral("runtimes_confirmation"), dark)));
        page->confirmation()->reject();

        // The panel as a run shows it, without removing anything.
        auto &progress = container.notifier(simulatorDeleteProgressProvider);
        progress.start(2, runtimes.at(1).displayName());
        progress.advance(runtimes.at(1).displayName());
        settleDrawing();
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("runtimes_panel"), dark)));
        progress.finish();
    }

private:
    test::TempHome home_;
    test::FakeTools tools_;
    test::FakePlatform platform_;
};

QTEST_MAIN(GalleryHome)
#include "gallery_home.moc"
