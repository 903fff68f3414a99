/*
 * Starts the whole application through appMain with a fake platform and checks what reaches the
 * window, the platform services and the update server. Each case builds its own platform and
 * window, while HOME and the fake tools belong to the test object and are shared by all cases.
 * Platform services are process-wide, so they are reset before each case.
 */
#include "app_main.h"

#include "core/app_constants.h"
#include "core/failure.h"
#include "core/platform_services.h"
#include "features/scanner/presentation/pages/home_page.h"
#include "features/scanner/presentation/widgets/about_dialog.h"
#include "my_app.h"
#include "services/update_service.h"
#include "support/fake_update_service.h"
#include "support/await.h"
#include "support/fake_platform.h"
#include "support/fake_tools.h"
#include "support/http_test_server.h"
#include "support/mac_fixtures.h"
#include "support/temp_home.h"
#include "widgets/app_theme.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QtTest>

using namespace zazo;

namespace {
// Lightness runs from 0 (black) to 1 (white), so a background below the middle counts as dark.
bool applicationLooksDark() { return QApplication::palette().color(QPalette::Window).lightnessF() < 0.5; }

// The run's real update service, asking the test's server; offers are counted, not shown.
// The versions offered so far.
QStringList offered(const test::RecordingUpdateService &updates) {
    // Repeats are kept in order: the same version offered twice gives two entries, which the
    // update case relies on to see the second check.
    QStringList versions;
    for (const UpdateInfo &info : updates.shown) versions << info.version;
    return versions;
}
} // namespace

class TestAppMain : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { test::addMacDocker(tools_); }
    // Drops what the previous case's appMain registered; without it the case that expects
    // unregistered services to throw would depend on the order of the cases.
    void init() { PlatformServices::reset(); }

    void startsTheHomeWindowWithTheHostsVersion() {
        // Declared before the window, so it is destroyed after it and outlives the widgets built
        // on it.
        test::FakePlatform platform;
        platform.version = QStringLiteral("2.0.1");
        QMainWindow window;
        QVERIFY(!test::awaitVoid(appMain(platform, window)));

        QCOMPARE(AppConstants::appVersion(), QStringLiteral("2.0.1"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Corvane Zazo"));
        auto *home = qobject_cast<HomePage *>(window.centralWidget());
        QVERIFY(home);
        // The search covers all descendants, so a second MyApp nested anywhere in the window would
        // fail here.
        QCOMPARE(window.findChildren<MyApp *>().size(), 1);

        // The About dialog reads the same version text the host reported.
        home->aboutAction()->trigger();
        QVERIFY(home->aboutDialog());
        QCOMPARE(home->aboutDialog()->versionLabel()->text(), QStringLiteral("Version 2.0.1"));
        QVERIFY(home->aboutDialog()->versionLabel()->font().bold());
    }

    void registersTheHostsUrlOpenerAndDirectoryLookup() {
        test::FakePlatform platform;
        platform.directories[StandardDirectory::downloads] = QStringLiteral("/Users/ana/Downloads");
        QMainWindow window;
        // Before start-up nothing is registered: a use fails where it happens.
        QVERIFY_THROWS_EXCEPTION(Failure, PlatformServices::openUrl(QUrl(QStringLiteral("https://example.org"))));
        QVERIFY_THROWS_EXCEPTION(Failure, PlatformServices::standardDirectory(StandardDirectory::downloads));

        QVERIFY(!test::awaitVoid(appMain(platform, window)));
        PlatformServices::openUrl(QUrl(QStringLiteral("https://example.org/a")));
        QCOMPARE(platform.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/a"))});
        QCOMPARE(PlatformServices::standardDirectory(StandardDirectory::downloads), QStringLiteral("/Users/ana/Downloads"));
        // The fake was given only a downloads folder; a lookup it has no entry for comes back as
        // an empty string, not as an exception.
        QCOMPARE(PlatformServices::standardDirectory(StandardDirectory::temporary), QString());

        // An opener that cannot open the address reports it to its caller.
        platform.openUrlSucceeds = false;
        QVERIFY_THROWS_EXCEPTION(Failure, PlatformServices::openUrl(QUrl(QStringLiteral("https://example.org/b"))));
    }

    void followsTheSystemAppearanceWhileRunning() {
        test::FakePlatform platform;
        // Set before start-up, so the first check covers the initial appearance and the later ones
        // cover changes.
        platform.setDarkAppearance(true);
        QMainWindow window;
        QVERIFY(!test::awaitVoid(appMain(platform, window)));
        // The application's palette must be right at once, while the central widget's is polled
        // because it may follow only after events have run.
        QVERIFY(applicationLooksDark());
        QTRY_COMPARE(window.centralWidget()->palette().color(QPalette::Window), AppTheme::palette(true).color(QPalette::Window));

        platform.setDarkAppearance(false);
        QVERIFY(!applicationLooksDark());
        QTRY_COMPARE(window.centralWidget()->palette().color(QPalette::Window), AppTheme::palette(false).color(QPalette::Window));

        // A second change back to dark shows that the program keeps listening after the first one.
        platform.setDarkAppearance(true);
        QVERIFY(applicationLooksDark());
    }

    // The whole program with its container overridden: the check starts once the window has
    // drawn, asks the given server, and the menu command asks again.
    void theUpdateCheckAsksTheGivenServerAfterTheFirstFrame() {
        test::HttpTestServer server;
        const QString manifestPath = QStringLiteral("/downloads/disc/version.json");
        server.setAnswer(manifestPath, test::HttpAnswer::ok("{\"version\":\"9.0.0\"}"));
        // The manifest address comes from the running server, because its port is known only at
        // run time.
        auto updates = std::make_shared<test::RecordingUpdateService>(UpdateEnvironment{.manifestUrl = server.url(manifestPath)});
        test::FakePlatform platform;
        QMainWindow window;
        QVERIFY(!test::awaitVoid(appMain(platform, window, {updateServiceProvider.overrideWithValue(updates)})));
        // Runs the event loop for a while with the window still hidden, so a check started too
        // early would have time to reach the server and be recorded.
        QTest::qWait(50);
        QVERIFY(server.requests().isEmpty());

        window.show();
        // Showing the window leads to the first frame and so to the check; the request and its
        // answer need the event loop, which this polling keeps running.
        QTRY_COMPARE(offered(*updates), QStringList{QStringLiteral("9.0.0")});
        qobject_cast<HomePage *>(window.centralWidget())->checkForUpdatesAction()->trigger();
        QTRY_COMPARE(offered(*updates).size(), 2);
        // Two entries of the same path: one request from start-up and one from the menu command,
        // with no extra or repeated fetch.
        QCOMPARE(server.requests(), QStringList(2, manifestPath));
    }

    void aFailedVersionLookupStillOpensTheWindow() {
        test::FakePlatform platform;
        // Start-up must treat the version as optional: appMain still has to finish without an
        // error and install the home page.
        platform.versionLookupFails = true;
        QMainWindow window;
        QVERIFY(!test::awaitVoid(appMain(platform, window)));
        QVERIFY(qobject_cast<HomePage *>(window.centralWidget()));
    }

private:
    // The pages scan this HOME and call these tools, never the machine's own.
    test::TempHome home_;
    test::FakeTools tools_;
};

// Creates a full QApplication, which the widgets and the palette checks need.
QTEST_MAIN(TestAppMain)
#include "test_app_main.moc"
