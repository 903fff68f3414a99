#include "app_delegate.h"
#include "main_window.h"
#include "runner_platform.h"

#include "features/scanner/presentation/pages/home_page.h"
#include "support/await.h"
#include "support/fake_tools.h"
#include "support/mac_fixtures.h"
#include "support/scoped_env.h"
#include "support/temp_home.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include <memory>

using namespace zazo;

namespace {
// The real main window, shown, on a fake Mac: its pages load from a temporary home and fake
// tools, never from this machine.
struct FakeMacWindow {
    test::TempHome home;
    test::FakeTools tools;
    RunnerPlatform platform;
    std::unique_ptr<MainWindow> window;

    FakeMacWindow() {
        test::addMacDocker(tools);
        window = std::make_unique<MainWindow>(platform);
        window->show();
    }
};
} // namespace

class TestRunnerHost : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void screenIsTheConfiguredOne() {
        // The window's placement below is measured on a 1600 × 1000 screen.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1600, 1000));
    }

    void mainWindowOpensCentredWithTheHomeWindow() {
        FakeMacWindow mac;
        MainWindow &window = *mac.window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.geometry(), QRect(200, 100, 1200, 800));
        QCOMPARE(window.windowTitle(), QStringLiteral("Corvane Zazo"));
        QTRY_VERIFY(qobject_cast<HomePage *>(window.centralWidget()));
        QCOMPARE(window.centralWidget()->size(), QSize(1200, 800));
    }

    // Off macOS the window carries the brand icon drawn at build time, and the desktop
    // entry of the installed tree is found by the bundle's identifier.
    void delegateGivesTheWindowItsIcon() {
#ifdef Q_OS_MACOS
        QSKIP("the bundle's CorvaneZazo.icns is the icon on macOS");
#else
        AppDelegate delegate(*qApp);
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(64, 64)});
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("app.corvane.zazo"));
#endif
    }

    void platformAnswersFromTheBuildAndTheSystem() {
        test::TempHome home;
        test::ScopedEnv userDirsFromHome("XDG_CONFIG_HOME", home.path().toUtf8() + "/.config");
        RunnerPlatform platform;
        const auto version = test::await(platform.appVersion());
        QVERIFY(!version.error);
        QCOMPARE(*version.value, QStringLiteral(ZAZO_PROJECT_VERSION));
        QCOMPARE(platform.standardDirectory(StandardDirectory::downloads), home.path() + QStringLiteral("/Downloads"));
        QCOMPARE(platform.standardDirectory(StandardDirectory::temporary), QDir::tempPath());
        // The offscreen system palette is a light one.
        QVERIFY(!platform.isDarkAppearance());
    }

    // A theme change from the system is checked against the system's own palette, not App's
    // dark one, and App's palette is left as App set it.
    void themeChangeLooksAtTheSystemAndKeepsAppsPalette() {
        RunnerPlatform platform;
        QSignalSpy changes(&platform, &Platform::appearanceChanged);
        QPalette appDark;
        appDark.setColor(QPalette::Window, QColor(0x1E, 0x1E, 0x1E));
        QApplication::setPalette(appDark);
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QEvent themeChange(QEvent::ThemeChange);
        QCoreApplication::sendEvent(&window, &themeChange);
        QCoreApplication::sendEvent(window.windowHandle(), &themeChange);
        QTest::qWait(20);
        QCOMPARE(changes.count(), 0); // the offscreen system stayed light
        QVERIFY(!platform.isDarkAppearance());
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x1E, 0x1E, 0x1E));
        QApplication::setPalette(QPalette());
    }

    // Closing the main window ends the program even when another window is shown before the
    // quit comes round: Qt takes its own last-window quit back for any window shown. Last,
    // because quitting stops the walk pool for good.
    void closingTheMainWindowEndsTheProgramWhateverShowsAfter() {
        FakeMacWindow mac;
        MainWindow &window = *mac.window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QLabel latecomer(QStringLiteral("shown after the close"));
        QTimer::singleShot(0, &window, [&] {
            QVERIFY(window.close());
            latecomer.show();
            latecomer.hide();
        });
        // Only a guard: the check is which of the two ended the loop.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        guard.start(30000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!window.isVisible());
    }
};

int main(int argc, char *argv[]) {
    // A screen large enough for the window, so its size is not cut to the screen's.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZAZO_FIXTURES_DIR "/runner/offscreen_screen.json");
    QApplication app(argc, argv);
    TestRunnerHost test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_runner_host.moc"
