// Screenshots for people to look at: the home window with each section selected, the About
// dialog, light and dark. Pages render with fixture data from galleryOverrides().

#include "core/app_constants.h"
#include "core/state/provider_container.h"
#include "features/disk/presentation/providers/disk_providers.h"
#include "features/docker/fake_docker_datasource.h"
#include "features/docker/presentation/providers/docker_providers.h"
#include "features/scanner/presentation/pages/home_page.h"
#include "features/scanner/presentation/widgets/about_dialog.h"
#include "features/scanner/presentation/widgets/home_sidebar.h"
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
// Docker Desktop running, measured once.
std::shared_ptr<DockerDatasource> dockerFake() {
    auto docker = std::make_shared<test::FakeDockerDatasource>();
    docker->usage = test::desktopUsage();
    return docker;
}

std::vector<Override> galleryOverrides() {
    return {
        updateServiceProvider.overrideWithValue(std::make_shared<SilentUpdateService>()),
        dockerDatasourceProvider.overrideWithValue(dockerFake()),
    };
}

// One file per section: "home_<index>_<name>_<light|dark>.png".
const QStringList kSectionFiles{QStringLiteral("overview"), QStringLiteral("runtimes"),   QStringLiteral("docker"),
                                QStringLiteral("downloads"), QStringLiteral("caches"),     QStringLiteral("logs"),
                                QStringLiteral("xcode")};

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

void settleSection(ProviderContainer &container, int section) {
    switch (section) {
    case 0:
        settle(container, mainDiskSpaceProvider, diskDevicesProvider);
        break;
    case 2:
        settle(container, dockerUsageProvider);
        break;
    default:
        settle(container);
        break;
    }
}

} // namespace

class GalleryHome : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY(QDir().mkpath(QStringLiteral(ZAZO_GALLERY_DIR)));
        platform_.version = QStringLiteral("1.4.2");
        test::addMacDf(tools_);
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

private:
    test::TempHome home_;
    test::FakeTools tools_;
    test::FakePlatform platform_;
};

QTEST_MAIN(GalleryHome)
#include "gallery_home.moc"
