// Screenshots for people to look at: the home window with each section selected, the About
// dialog, light and dark. Pages render with fixture data from galleryOverrides().

#include "core/app_constants.h"
#include "core/state/provider_container.h"
#include "core/state/retry_schedule.h"
#include "features/scanner/presentation/pages/home_page.h"
#include "features/scanner/presentation/widgets/about_dialog.h"
#include "features/scanner/presentation/widgets/home_sidebar.h"
#include "features/simulators/presentation/pages/simulator_runtimes_page.h"
#include "features/simulators/presentation/providers/selected_simulator_runtimes_notifier.h"
#include "features/simulators/presentation/providers/simulator_delete_progress_notifier.h"
#include "features/simulators/presentation/providers/simulator_providers.h"
#include "features/simulators/presentation/widgets/simulator_runtime_row.h"
#include "services/update_service.h"
#include "support/await.h"
#include "support/no_retries.h"
#include "support/fake_platform.h"
#include "support/fake_tools.h"
#include "support/mac_fixtures.h"
#include "support/temp_home.h"
#include "widgets/app_theme.h"

#include <QDir>
#include <QMainWindow>
#include <QtTest>

using namespace zazo;

namespace {

// The update check stays off the network while screenshots are taken.
class SilentUpdateService : public UpdateService {
public:
    QCoro::Task<> checkAndPrompt(QPointer<QWidget>, bool) override { co_return; }
};

// Fixture data for every page: add a feature's fake data sources here.
std::vector<Override> galleryOverrides() {
    return {
        updateServiceProvider.overrideWithValue(std::make_shared<SilentUpdateService>()),
    };
}

// One file per section: "home_<index>_<name>_<light|dark>.png".
const QStringList kSectionFiles{QStringLiteral("overview"), QStringLiteral("runtimes"),   QStringLiteral("docker"),
                                QStringLiteral("downloads"), QStringLiteral("caches"),     QStringLiteral("logs"),
                                QStringLiteral("xcode")};

QString galleryPath(const QString &name, bool dark) {
    return QStringLiteral(ZAZO_GALLERY_DIR "/%1_%2.png").arg(name, dark ? QStringLiteral("dark") : QStringLiteral("light"));
}

// Lets pages finish their loads against the fixtures before the picture is taken.
void settle() {
    QTest::qWait(150);
    QCoreApplication::processEvents();
}

} // namespace

class GalleryHome : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY(QDir().mkpath(QStringLiteral(ZAZO_GALLERY_DIR)));
        platform_.version = QStringLiteral("1.4.2");
        test::addMacDf(tools_);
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
        AppTheme::apply(dark);
        ProviderContainer container(galleryOverrides());
        test::noRetries(container);
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("Corvane Zazo"));
        auto *home = new HomePage(container, &window);
        window.setCentralWidget(home);
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(kSectionFiles.size(), homeSections().size());
        for (int i = 0; i < kSectionFiles.size(); ++i) {
            home->selectSection(i);
            settle();
            const QString path = galleryPath(QStringLiteral("home_%1_%2").arg(i).arg(kSectionFiles[i]), dark);
            QVERIFY2(window.grab().save(path), qPrintable(path));
        }

        home->showAboutDialog();
        QVERIFY(QTest::qWaitForWindowExposed(home->aboutDialog()));
        settle();
        QVERIFY(home->aboutDialog()->grab().save(galleryPath(QStringLiteral("about"), dark)));
        home->aboutDialog()->close();

        home->selectSection(0); // the narrow window shows the overview without its sidebar
        window.resize(556, 600);
        settle();
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("home_narrow"), dark)));

        // Just wide enough for the sidebar: the cards cut their texts and stack their tiles.
        window.resize(600, 700);
        settle();
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("home_600_overview"), dark)));
    }

    // The runtimes section asking before a removal, and covered by a removal's progress.
    void runtimesDialogs_data() { homeWindow_data(); }
    void runtimesDialogs() {
        QFETCH(bool, dark);
        AppTheme::apply(dark);
        ProviderContainer container(galleryOverrides());
        test::noRetries(container);
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("Corvane Zazo"));
        auto *home = new HomePage(container, &window);
        window.setCentralWidget(home);
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        home->selectSection(1);
        auto *page = qobject_cast<SimulatorRuntimesPage *>(home->sectionPage(1));
        QVERIFY(page);
        QTRY_COMPARE(page->findChildren<SimulatorRuntimeRow *>().size(), 6);
        container.notifier(selectedSimulatorRuntimesProvider)
            .selectAll({QStringLiteral("0B6D3E0A-5C2F-4A7B-9E61-3F1D8C2A7B44"), QStringLiteral("5E8B2D71-A3C6-4E09-9F47-0D1C2B3A4E5F")});
        settle();
        QVERIFY(window.grab().save(galleryPath(QStringLiteral("home_1_runtimes_selected"), dark)));

        const auto runtimes = container.read(simulatorRuntimesProvider).value();
        page->confirmDelete({runtimes.at(1)}, container.read(simulatorRuntimeActionsProvider));
        QVERIFY(QTest::qWaitForWindowExposed(page->confirmation()));
        settle();
        QVERIFY(page->confirmation()->grab().save(galleryPath(QStringLiteral("runtimes_confirmation"), dark)));
        page->confirmation()->reject();

        // The panel as a run shows it, without removing anything.
        auto &progress = container.notifier(simulatorDeleteProgressProvider);
        progress.start(2, runtimes.at(1).displayName());
        progress.advance(runtimes.at(1).displayName());
        settle();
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
