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
#include "features/scanner/presentation/pages/home_section.h"
#include "features/scanner/presentation/pages/scanner_page.h"
#include "features/scanner/presentation/pages/storage_analysis_page.h"
#include "features/scanner/presentation/widgets/category_details_sheet.h"
#include "features/scanner/presentation/widgets/storage_analysis_section.h"
#include "features/scanner/presentation/providers/scanner_controller.h"
#include "features/scanner/presentation/providers/scanner_providers.h"
#include "features/scanner/presentation/providers/storage_analysis_provider.h"
#include "features/simulators/presentation/pages/simulator_runtimes_page.h"
#include "features/simulators/presentation/providers/selected_simulator_runtimes_notifier.h"
#include "features/simulators/presentation/providers/simulator_runtime_actions.h"
#include "features/simulators/presentation/providers/simulator_providers.h"
#include "features/simulators/presentation/widgets/simulator_runtime_row.h"
#include "features/scanner/presentation/widgets/about_dialog.h"
#include "features/scanner/presentation/widgets/home_sidebar.h"
#include "features/trash/presentation/providers/trash_providers.h"
#include "services/update_service.h"
#include "support/fake_update_service.h"
#include "support/await.h"
#include "support/no_retries.h"
#include "support/fake_platform.h"
#include "support/fake_tools.h"
#include "support/mac_fixtures.h"
#include "support/temp_home.h"
#include "widgets/alert_dialog.h"
#include "widgets/batch_report_view.h"
#include "widgets/app_theme.h"
#include "widgets/elided_label.h"

#include <QDir>
#include <QLabel>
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

// One file per section: "home_<sidebar position>_<name>_<light|dark>.png".
QString sectionFile(SectionId id) {
    switch (id) {
    case SectionId::overview: return QStringLiteral("overview");
    case SectionId::runtimes: return QStringLiteral("runtimes");
    case SectionId::docker: return QStringLiteral("docker");
    case SectionId::downloads: return QStringLiteral("downloads");
    case SectionId::userCaches: return QStringLiteral("caches");
    case SectionId::userLogs: return QStringLiteral("logs");
    case SectionId::xcode: return QStringLiteral("xcode");
    case SectionId::devCaches: return QStringLiteral("dev_caches");
    }
    return {};
}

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

void settleSection(ProviderContainer &container, SectionId section) {
    switch (section) {
    case SectionId::overview:
        settle(container, mainDiskSpaceProvider, diskDevicesProvider, storageAnalysisProvider, trashContentsProvider);
        settleDrawing(); // the ring's opening animation
        break;
    case SectionId::runtimes:
        settle(container, simulatorRuntimesProvider);
        break;
    case SectionId::docker:
        settle(container, dockerUsageProvider);
        // The list is asked for once the page shows it with the engine answering.
        if (container.read(dockerUsageProvider).valueOrNull()->engineReachable) settle(container, dockerInventoryProvider);
        break;
    case SectionId::downloads:
        settle(container, downloadsItemsProvider);
        break;
    case SectionId::userCaches:
        settle(container, cacheItemsProvider);
        break;
    case SectionId::userLogs:
        settle(container, logItemsProvider);
        break;
    case SectionId::xcode:
        settle(container, xcodeItemsProvider);
        break;
    case SectionId::devCaches: {
        settle(container, devCachesProvider);
        // Every cache's walk has ended.
        const auto measured = [&container] {
            const DevCacheSizes sizes = container.read(devCacheSizesProvider);
            return !sizes.isEmpty() && std::all_of(sizes.begin(), sizes.end(),
                                                   [](const DevCacheMeasurement &m) { return m.size.has_value(); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(measured(), 60000); // background-priority walks on a busy machine
        settleDrawing();
        break;
    }
    }
}

// The colour of every text shown under `root`, by object name and text: labels (badges'
// texts among them) and the lines that paint themselves.
QMap<QString, QSet<QRgb>> shownTextColours(const QWidget &root) {
    QMap<QString, QSet<QRgb>> colours;
    for (const QWidget *widget : root.findChildren<QWidget *>()) {
        if (!widget->isVisible()) continue;
        QString text;
        QColor colour;
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            text = label->text();
            colour = label->palette().color(QPalette::WindowText);
        } else if (const auto *line = qobject_cast<const ElidedLabel *>(widget)) {
            text = line->text();
            colour = line->color();
        }
        if (text.isEmpty()) continue;
        colours[widget->objectName() + QLatin1Char('|') + text].insert(colour.rgba());
    }
    return colours;
}

// How many texts of `live` were compared with `built`; each that differs is listed in `wrong`.
int compareTextColours(const QMap<QString, QSet<QRgb>> &live, const QMap<QString, QSet<QRgb>> &built, QStringList &wrong) {
    int compared = 0;
    for (auto it = live.cbegin(); it != live.cend(); ++it) {
        if (!built.contains(it.key())) continue;
        ++compared;
        if (it.value() != built.value(it.key())) wrong << it.key().left(80);
    }
    return compared;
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
        // What earlier cleans left in the Trash, for the overview's row.
        home_.writeFile(QStringLiteral(".Trash/Screen Recording 2024-03-02.mov"), 612 * 1024 * 1024);
        home_.writeFile(QStringLiteral(".Trash/DerivedData/Build/Products/App.app/App"), 188 * 1024 * 1024);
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

        for (const HomeSection &section : homeSections()) {
            home->selectSection(section.id);
            settleSection(container, section.id);
            const QString path =
                galleryPath(QStringLiteral("home_%1_%2").arg(sectionIndex(section.id)).arg(sectionFile(section.id)), dark);
            QVERIFY2(window.grab().save(path), qPrintable(path));
        }

        home->showAboutDialog();
        QVERIFY(QTest::qWaitForWindowExposed(home->aboutDialog()));
        settle(container);
        QVERIFY(home->aboutDialog()->grab().save(galleryPath(QStringLiteral("about"), dark)));
        home->aboutDialog()->close();

        home->selectSection(SectionId::overview); // the narrow window shows the overview without its sidebar
        window.resize(556, 600);
        settleSection(container, SectionId::overview);
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("home_narrow"), dark)));

        // Just wide enough for the sidebar: the cards cut their texts and stack their tiles.
        window.resize(600, 700);
        settleSection(container, SectionId::overview);
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("home_600_overview"), dark)));
    }

    // Every section, and the overview's details sheet, after a live switch of appearance: the
    // window is built and every page shown in one look, then the look changes under it. No
    // text may keep the colour of the look it was built in: each reads as in a window built
    // in the new look.
    void liveSwitch_data() {
        QTest::addColumn<bool>("dark"); // the look switched to
        QTest::newRow("to dark") << true;
        QTest::newRow("to light") << false;
    }
    void liveSwitch() {
        QFETCH(bool, dark);
        const auto visitAll = [](GalleryWindow &gallery) {
            for (const HomeSection &section : homeSections()) {
                gallery.home->selectSection(section.id);
                settleSection(gallery.container, section.id);
            }
        };
        const auto openSheet = [](GalleryWindow &gallery) -> CategoryDetailsSheet * {
            gallery.home->selectSection(SectionId::overview);
            auto *page = qobject_cast<StorageAnalysisPage *>(gallery.home->currentPage());
            if (!page) return nullptr;
            StorageAnalysisSection *analysis = page->analysisSection();
            if (!QTest::qWaitFor([analysis] { return analysis->currentBody() == analysis->figuresBody(); }, 10000))
                return nullptr;
            page->analysisSection()->openSheet(AppCategory::browser);
            return page->analysisSection()->sheet();
        };

        // The reference: built in the target look.
        QMap<SectionId, QMap<QString, QSet<QRgb>>> built;
        QMap<QString, QSet<QRgb>> builtSheet;
        {
            GalleryWindow reference(dark);
            QVERIFY(QTest::qWaitForWindowExposed(&reference.window));
            visitAll(reference);
            for (const HomeSection &section : homeSections()) {
                reference.home->selectSection(section.id);
                settleSection(reference.container, section.id);
                built.insert(section.id, shownTextColours(reference.window));
            }
            CategoryDetailsSheet *sheet = openSheet(reference);
            QVERIFY(sheet);
            QVERIFY(QTest::qWaitForWindowExposed(sheet));
            builtSheet = shownTextColours(*sheet);
            sheet->close();
        }

        GalleryWindow gallery(!dark);
        QVERIFY(QTest::qWaitForWindowExposed(&gallery.window));
        visitAll(gallery);
        CategoryDetailsSheet *sheet = openSheet(gallery);
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        AppTheme::apply(dark);
        settleDrawing();

        QStringList wrong;
        int compared = compareTextColours(shownTextColours(*sheet), builtSheet, wrong);
        QVERIFY(sheet->grab().save(galleryPath(QStringLiteral("live_sheet"), dark)));
        sheet->close();
        for (const HomeSection &section : homeSections()) {
            gallery.home->selectSection(section.id);
            settleSection(gallery.container, section.id);
            const QString name =
                QStringLiteral("live_%1_%2").arg(sectionIndex(section.id)).arg(sectionFile(section.id));
            QVERIFY(gallery.window.grab().save(galleryPath(name, dark)));
            QStringList wrongHere;
            compared += compareTextColours(shownTextColours(gallery.window), built.value(section.id), wrongHere);
            for (const QString &text : wrongHere) wrong << sectionFile(section.id) + QStringLiteral(": ") + text;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        // Most of what is shown was compared: the check cannot pass for want of texts.
        QVERIFY2(compared > 100, qPrintable(QString::number(compared)));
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
        home->selectSection(SectionId::userCaches);
        const auto caches = test::awaitValue(container.future(cacheItemsProvider));
        QVERIFY(caches.size() >= 3);
        container.notifier(scannerControllerProvider)
            .selectAll(SelectionKey::section(SectionId::userCaches), {caches.at(0).path, caches.at(2).path});
        settleDrawing();
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("home_4_caches_selection"), dark)));

        auto &progress = container.notifier(deleteProgressProvider);
        progress.start(5, QStringLiteral("a"));
        progress.advance(QStringLiteral("b"));
        progress.advance(QStringLiteral("c"));
        settleDrawing();
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("home_4_caches_overlay"), dark)));
        progress.reset();

        // The narrowest window that keeps the sidebar: texts are cut, buttons move down whole.
        window.resize(557, 700);
        settleDrawing();
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("home_557_caches_selection"), dark)));
        const auto downloads = test::awaitValue(container.future(downloadsItemsProvider));
        container.notifier(scannerControllerProvider).toggleSelection(SelectionKey::section(SectionId::downloads), downloads.at(0).path);
        home->selectSection(SectionId::downloads);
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
        home->selectSection(SectionId::devCaches);
        settleSection(container, SectionId::devCaches);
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

    // A category page after its entries went to the Trash: the notice with its button, then
    // the confirmation the button opens (the report set by hand: two entries moved).
    void trashNoticeAndConfirmation_data() { homeWindow_data(); }
    void trashNoticeAndConfirmation() {
        QFETCH(bool, dark);
        GalleryWindow gallery(dark);
        ProviderContainer &container = gallery.container;
        QMainWindow &window = gallery.window;
        HomePage *home = gallery.home;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        home->selectSection(SectionId::userCaches);
        settleSection(container, SectionId::userCaches);
        settle(container, trashContentsProvider);
        auto *page = qobject_cast<ScannerPage *>(home->currentPage());
        QVERIFY(page);
        BatchReport report;
        report.total = 2;
        report.steps = {{QStringLiteral("com.spotify.client"), StepOutcome::doneIntoTrash(1288 * 1024 * 1024)},
                        {QStringLiteral("Google"), StepOutcome::doneIntoTrash(455 * 1024 * 1024)}};
        page->report()->setReport(report, QString(), PageLanguage::english);
        settleDrawing();
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("home_4_caches_trash_notice"), dark)));

        page->report()->emptyTrashButton()->click();
        auto *confirmation = window.findChild<AlertDialog *>(QStringLiteral("emptyTrashAlert"));
        QVERIFY(confirmation);
        QVERIFY(QTest::qWaitForWindowExposed(confirmation));
        settleDrawing();
        QPixmap shot = window.grab();
        {
            QPainter painter(&shot);
            painter.fillRect(shot.rect(), QColor(0, 0, 0, 60));
            painter.drawPixmap(confirmation->geometry().topLeft() - window.geometry().topLeft(), confirmation->grab());
        }
        QVERIFY(shot.save(galleryPath(QStringLiteral("home_4_caches_empty_trash_confirmation"), dark)));
        confirmation->reject();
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
        progress.start(4, QStringLiteral("a"));
        progress.advance(QStringLiteral("b"));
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
        home->selectSection(SectionId::runtimes);
        auto *page = qobject_cast<SimulatorRuntimesPage *>(home->sectionPage(SectionId::runtimes));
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
        settleDrawing();
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("runtimes_panel"), dark)));
        progress.reset();
    }

private:
    test::TempHome home_;
    test::FakeTools tools_;
    test::FakePlatform platform_;
};

QTEST_MAIN(GalleryHome)
#include "gallery_home.moc"
