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
#include <QSettings>
#include <QTemporaryDir>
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
    // Every test starts without a saved window place (the settings live in a folder of the
    // test's own, see main()).
    void init() { QSettings().remove(QLatin1String(MainWindow::kGeometryKey)); }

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

    // The window opens where it was: a saved place comes back as it was; one that lies off
    // every screen (a display since unplugged) is moved onto the screen whole; data that
    // cannot be read leaves today's centred 1200 × 800.
    void windowReopensWhereItWas_data() {
        QTest::addColumn<QRect>("saved"); // empty: unreadable data saved instead
        QTest::addColumn<QRect>("expected"); // empty: anywhere inside the screen, at the saved size
        QTest::newRow("saved place") << QRect(300, 150, 900, 600) << QRect(300, 150, 900, 600);
        QTest::newRow("off every screen") << QRect(5200, 4100, 900, 600) << QRect();
        QTest::newRow("unreadable") << QRect() << QRect(200, 100, 1200, 800);
    }
    void windowReopensWhereItWas() {
        QFETCH(QRect, saved);
        QFETCH(QRect, expected);
        QByteArray geometry("not a saved geometry");
        if (!saved.isEmpty()) {
            QWidget earlier;
            earlier.setGeometry(saved);
            geometry = earlier.saveGeometry();
        }
        QSettings().setValue(QLatin1String(MainWindow::kGeometryKey), geometry);

        FakeMacWindow mac;
        MainWindow &window = *mac.window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        if (!expected.isEmpty()) {
            QCOMPARE(window.geometry(), expected);
        } else {
            QVERIFY2(available.contains(window.geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                   .arg(window.x()).arg(window.y())
                                                                   .arg(window.width()).arg(window.height())));
            QCOMPARE(window.size(), saved.size());
        }

        // Where it is now is what the next start finds.
        window.setGeometry(QRect(250, 120, 1000, 700));
        window.saveGeometryToSettings();
        FakeMacWindow next;
        QVERIFY(QTest::qWaitForWindowExposed(next.window.get()));
        QCOMPARE(next.window->geometry(), QRect(250, 120, 1000, 700));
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
        // Closing kept the window's place for the next start.
        QVERIFY(!QSettings().value(QLatin1String(MainWindow::kGeometryKey)).toByteArray().isEmpty());
    }
};

int main(int argc, char *argv[]) {
    // A screen large enough for the window, so its size is not cut to the screen's.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZAZO_FIXTURES_DIR "/runner/offscreen_screen.json");
    QApplication app(argc, argv);
    // The window's saved place goes to a folder of the test's own, never the user's settings.
    QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Corvane Zazo"));
    TestRunnerHost test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_runner_host.moc"
