// Starts the real program as a user would, with fake platform tools and a temporary HOME,
// and ends it from outside: by the window's close message under Xvfb, by SIGTERM offscreen.

#include "support/fake_tools.h"
#include "support/generated_tree.h"
#include "support/skip_or_fail.h"
#include "support/temp_home.h"

#ifdef ZAZO_HAVE_X11
#include "e2e/x11_display.h"
#endif

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <csignal>
#include <sys/resource.h>

using namespace zazo;

namespace {

constexpr int kStartTimeoutMs = 20000;

const char *const kDfH =
    "Filesystem        Size    Used   Avail Capacity iused ifree %iused  Mounted on\n"
    "/dev/disk3s1s1   460Gi    10Gi   301Gi     4%    404k  3.2G    0%   /\n"
    "devfs            200Ki   200Ki     0Bi   100%     692     0  100%   /dev\n"
    "/dev/disk3s5     460Gi   145Gi   301Gi    33%    1.6M  3.2G    0%   /System/Volumes/Data\n";

// The platform's tools as the program may call them while its pages load.
void addPlatformTools(test::FakeTools &tools) {
    tools.add(QStringLiteral("df"), QString::fromLatin1(kDfH));
    tools.add(QStringLiteral("mount"),
              QStringLiteral("/dev/disk3s1s1 on / (apfs, sealed, local, read-only, journaled)\n"
                             "/dev/disk3s5 on /System/Volumes/Data (apfs, local, journaled, nobrowse)\n"));
    tools.add(QStringLiteral("du"), QStringLiteral("0\t.\n"));
    tools.add(QStringLiteral("xcrun"), QStringLiteral("{}\n"));
    tools.add(QStringLiteral("which"), QString(), 1);
    tools.add(QStringLiteral("pgrep"), QString(), 1);
    tools.add(QStringLiteral("docker"), QString(), 1, QStringLiteral("Cannot connect to the Docker daemon\n"));
}

// True once the process has its SIGTERM handler in place (Linux: the caught-signals mask);
// elsewhere after a moment.
bool catchesSigterm(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        QTest::qWait(1500);
        return true;
    }
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:")) return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (15 - 1)) & 1;
    return false;
}

// The soft and hard "Max open files" of a running process, from /proc.
QPair<QByteArray, QByteArray> openFileLimits(qint64 pid) {
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray &line : limits.readAll().split('\n')) {
        if (!line.startsWith("Max open files")) continue;
        const QList<QByteArray> fields = line.mid(int(qstrlen("Max open files"))).simplified().split(' ');
        if (fields.size() >= 2) return {fields.at(0), fields.at(1)};
    }
    return {};
}

// True while the process holds a descriptor open below `folder`: a walk of it is under way.
bool walksBelow(qint64 pid, const QString &folder) {
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &entry : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds.filePath(entry)).startsWith(folder + QLatin1Char('/'))) return true;
    return false;
}

// The program's environment with the offscreen platform and a fixed virtual screen.
QProcessEnvironment offscreenEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               QStringLiteral("offscreen:configfile=" ZAZO_FIXTURES_DIR "/runner/offscreen_screen.json"));
    return env;
}

// The program's environment on the X server `display`, whatever platform the tests run on.
QProcessEnvironment displayEnvironment(const QByteArray &display) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    return env;
}

QString finishedReport(QProcess &process) {
    return QStringLiteral("exit status %1, code %2; stderr:\n%3")
        .arg(process.exitStatus() == QProcess::NormalExit ? QStringLiteral("normal") : QStringLiteral("crashed"))
        .arg(process.exitCode())
        .arg(QString::fromLocal8Bit(process.readAllStandardError()));
}

#ifdef ZAZO_HAVE_X11
// An X server of our own on a free display number, stopped with the test.
class Xvfb {
public:
    bool start(const QString &program) {
        for (int number = 91; number < 140; ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))
                || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
                continue;
            name_ = QStringLiteral(":%1").arg(number).toLatin1();
            process_ = std::make_unique<QProcess>();
            process_->start(program, {QString::fromLatin1(name_), QStringLiteral("-screen"), QStringLiteral("0"),
                                      QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                      // A server that resets when its last client leaves
                                      // refuses connections meanwhile.
                                      QStringLiteral("-noreset")});
            if (!process_->waitForStarted(5000)) return false;
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 10000 && process_->state() == QProcess::Running) {
                if (test::X11Display(name_).isOpen()) return true;
                QTest::qWait(50);
            }
            process_->kill();
            process_->waitForFinished();
        }
        return false;
    }
    ~Xvfb() {
        if (process_ && process_->state() != QProcess::NotRunning) {
            process_->terminate();
            if (!process_->waitForFinished(5000)) process_->kill();
        }
    }
    QByteArray name() const { return name_; }

private:
    QByteArray name_;
    std::unique_ptr<QProcess> process_;
};
#endif

} // namespace

class TestRunnerE2e : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(QFile::exists(QStringLiteral(ZAZO_RUNNER_PATH))); }

    // Offscreen nothing outside can see the window; the program must run until told to stop
    // and then end cleanly, as on logout or `kill`.
    void offscreenRunEndsCleanlyOnSigterm() {
        test::TempHome home;
        test::FakeTools tools;
        addPlatformTools(tools);

        QProcess runner;
        runner.setProcessEnvironment(offscreenEnvironment());
        // As launchd starts a GUI app: 256 open files, far below the hard limit.
        runner.setChildProcessModifier([] {
            struct rlimit limit;
            if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_max > 256) {
                limit.rlim_cur = 256;
                ::setrlimit(RLIMIT_NOFILE, &limit);
            }
        });
        runner.start(QStringLiteral(ZAZO_RUNNER_PATH), {});
        QVERIFY(runner.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(catchesSigterm(runner.processId()), kStartTimeoutMs);
        struct rlimit ours;
        QVERIFY(::getrlimit(RLIMIT_NOFILE, &ours) == 0);
        if (ours.rlim_max <= 256) QFAIL("the hard limit leaves nothing to raise: the check would prove nothing");
        const auto limits = openFileLimits(runner.processId());
        QVERIFY2(!limits.first.isEmpty(), "no /proc limits for the program");
        QCOMPARE(limits.first, limits.second); // the start-up raised the soft limit to the hard one
        QCOMPARE(limits.second, ours.rlim_max == RLIM_INFINITY ? QByteArray("unlimited") : QByteArray::number(quint64(ours.rlim_max)));
        // It built its window and the overview loaded both disk cards from the fake df.
        QTRY_VERIFY2_WITH_TIMEOUT(tools.calls().contains(QStringLiteral("df [-h] [/]")) && tools.calls().contains(QStringLiteral("df [-h]")),
                                  qPrintable(tools.calls().join(QLatin1Char('\n'))), kStartTimeoutMs);
        QVERIFY2(runner.state() == QProcess::Running, qPrintable(finishedReport(runner)));
        // Nothing it shows at start is read through an image plug-in: loading them all costs
        // start-up several milliseconds (the window icon and Fusion's chevrons once did).
        QFile maps(QStringLiteral("/proc/%1/maps").arg(runner.processId()));
        if (maps.open(QIODevice::ReadOnly)) {
            const QByteArray mapped = maps.readAll();
            QVERIFY2(mapped.contains("libQt6Widgets"), "the program's maps list no Qt at all");
            QVERIFY2(!mapped.contains("/imageformats/"), mapped.constData());
        }

        runner.terminate();
        QVERIFY(runner.waitForFinished(10000));
        QVERIFY2(runner.exitStatus() == QProcess::NormalExit && runner.exitCode() == 0, qPrintable(finishedReport(runner)));
        QVERIFY(!runner.readAllStandardError().contains("could not start"));
    }

    // In the middle of scanning a large tree, every way of ending the program ends it with
    // status 0. How fast is bench_directory_size's figure (well under 200 ms on a quiet machine);
    // here a sanitizer build on a busy machine, whose exit also scans the heap for leaks, may
    // take seconds, so the test bounds it only by the time it gives the program to start.
    void endingMidScanIsImmediate_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("window closed") << "close";
        QTest::newRow("SIGTERM") << "SIGTERM";
        QTest::newRow("SIGINT") << "SIGINT";
    }
    void endingMidScanIsImmediate() {
        QFETCH(QString, how);
        if (!QFileInfo(QStringLiteral("/proc/self/fd")).isDir()) ZAZO_SKIP_OR_FAIL("needs /proc to see the walk under way");
        test::TempHome home;
        // 200,000 files in npm's cache, also behind all four scanned folders: the developer
        // caches' walk and four scans walk them at once.
        const QString cacheFolder = home.mkdir(QStringLiteral(".npm/_cacache"));
        const QString tree = cacheFolder + QStringLiteral("/BigCache");
        QVERIFY(test::generateTree(tree, 400, 500) > 0);
        for (const QString &folder : {QStringLiteral("Library/Caches"), QStringLiteral("Library/Logs"),
                                      QStringLiteral("Library/Developer/Xcode/DerivedData"), QStringLiteral("Downloads")})
            home.symlink(cacheFolder, folder);

#ifdef ZAZO_HAVE_X11
        std::unique_ptr<Xvfb> xvfb;
        std::unique_ptr<test::X11Display> display;
        if (how == QLatin1String("close")) {
            const QString xvfbProgram = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
            if (xvfbProgram.isEmpty()) ZAZO_SKIP_OR_FAIL("Xvfb is not installed (scripts/setup installs it)");
            xvfb = std::make_unique<Xvfb>();
            QVERIFY2(xvfb->start(xvfbProgram), "Xvfb did not start");
            display = std::make_unique<test::X11Display>(xvfb->name());
        }
#else
        if (how == QLatin1String("close")) ZAZO_SKIP_OR_FAIL("built without Xlib");
#endif
        test::FakeTools tools;
        addPlatformTools(tools);
        QProcessEnvironment env = offscreenEnvironment();
#ifdef ZAZO_HAVE_X11
        if (how == QLatin1String("close")) env = displayEnvironment(xvfb->name());
#endif

        {
            QProcess runner;
            runner.setProcessEnvironment(env);
            runner.start(QStringLiteral(ZAZO_RUNNER_PATH), {});
            QVERIFY(runner.waitForStarted(5000));
#ifdef ZAZO_HAVE_X11
            std::optional<test::X11Display::Window> window;
            if (display)
                QTRY_VERIFY_WITH_TIMEOUT(
                    (window = display->findViewableWindow(QStringLiteral("Corvane Zazo"))).has_value(), kStartTimeoutMs);
#endif
            if (how != QLatin1String("close"))
                QTRY_VERIFY_WITH_TIMEOUT(catchesSigterm(runner.processId()), kStartTimeoutMs);
            QElapsedTimer waiting;
            waiting.start();
            while (!walksBelow(runner.processId(), tree) && runner.state() == QProcess::Running
                   && waiting.elapsed() < kStartTimeoutMs)
                QTest::qWait(5);
            QVERIFY2(runner.state() == QProcess::Running, qPrintable(finishedReport(runner)));
            if (!walksBelow(runner.processId(), tree)) {
                runner.terminate();
                runner.waitForFinished(10000);
                ZAZO_SKIP_OR_FAIL("no section scans the user's folders when the window opens: nothing to end mid-scan");
            }

            QElapsedTimer clock;
            clock.start();
#ifdef ZAZO_HAVE_X11
            if (how == QLatin1String("close")) QVERIFY(display->requestClose(window->id));
#endif
            if (how == QLatin1String("SIGTERM")) ::kill(pid_t(runner.processId()), SIGTERM);
            if (how == QLatin1String("SIGINT")) ::kill(pid_t(runner.processId()), SIGINT);
            QVERIFY(runner.waitForFinished(kStartTimeoutMs));
            const qint64 ending = clock.elapsed();
            QVERIFY2(runner.exitStatus() == QProcess::NormalExit && runner.exitCode() == 0,
                     qPrintable(finishedReport(runner)));
            qInfo("ended %lld ms after %s, mid-scan", ending, qPrintable(how));
        }
    }

    // A runtime the system is still deleting: the program, with no window to look at, keeps
    // listing about every two seconds until the tool stops reporting it, then stops.
    void runtimeBeingDeletedIsFollowedUntilGone() {
        test::TempHome home;
        test::FakeTools tools;
        addPlatformTools(tools);
        const QString state = tools.dir() + QStringLiteral("/runtimes.json");
        auto writeState = [&state](const QByteArray &json) {
            QFile file(state);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(json);
        };
        const QByteArray fixture = test::readFixture(QStringLiteral("simulators/simctl_runtime_list.json")).toUtf8();
        QVERIFY(fixture.contains("\"Deleting\""));
        writeState(fixture);
        tools.addScript(QStringLiteral("xcrun"), QStringLiteral("/bin/cat '%1'").arg(state));
        auto listings = [&tools] { return tools.calls().filter(QStringLiteral("xcrun [simctl] [runtime] [list] [-j]")).size(); };

        QProcess runner;
        runner.setProcessEnvironment(offscreenEnvironment());
        runner.start(QStringLiteral(ZAZO_RUNNER_PATH), {});
        QVERIFY(runner.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(listings() >= 1, kStartTimeoutMs);
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(listings() >= 4, 3 * kStartTimeoutMs);
        // Three reloads after the first listing, each two seconds after the one before.
        QVERIFY2(clock.elapsed() >= 5000, qPrintable(QString::number(clock.elapsed())));

        QJsonObject runtimes = QJsonDocument::fromJson(fixture).object();
        runtimes.remove(QStringLiteral("E3D5A1B7-4C8F-4A2E-B9D0-71F6C3E2A8B9")); // the deleting image is gone
        writeState(QJsonDocument(runtimes).toJson());
        // The reload that finds it gone may come one poll late on a busy machine: the listing
        // must fall silent for five seconds within a few polls, and stay silent.
        qsizetype settled = listings();
        for (int window = 0; window < 6; ++window) {
            QTest::qWait(5000);
            if (listings() == settled) break;
            settled = listings();
        }
        QCOMPARE(listings(), settled);
        QVERIFY2(runner.state() == QProcess::Running, qPrintable(finishedReport(runner)));

        runner.terminate();
        QVERIFY(runner.waitForFinished(10000));
        QVERIFY2(runner.exitStatus() == QProcess::NormalExit && runner.exitCode() == 0, qPrintable(finishedReport(runner)));
    }

    // Under a real X server: the window is 1200 × 800, centred, and closing it ends the
    // program with status 0: by its close button, also while the About window is open beside
    // it, and by Ctrl+W, the window's Close command.
    void closingTheWindowUnderXvfbEndsTheProgram_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button") << "button";
        QTest::newRow("close button, About box open") << "about";
        QTest::newRow("Ctrl+W") << "key";
    }
    void closingTheWindowUnderXvfbEndsTheProgram() {
#ifndef ZAZO_HAVE_X11
        ZAZO_SKIP_OR_FAIL("built without Xlib");
#else
        QFETCH(QString, how);
        const QString xvfbProgram = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfbProgram.isEmpty()) ZAZO_SKIP_OR_FAIL("Xvfb is not installed (scripts/setup installs it)");
        Xvfb xvfb;
        QVERIFY2(xvfb.start(xvfbProgram), "Xvfb did not start");
        test::X11Display display(xvfb.name());
        QVERIFY(display.isOpen());

        test::TempHome home;
        test::FakeTools tools;
        addPlatformTools(tools);
        QProcess runner;
        runner.setProcessEnvironment(displayEnvironment(xvfb.name()));
        runner.start(QStringLiteral(ZAZO_RUNNER_PATH), {});
        QVERIFY(runner.waitForStarted(5000));

        std::optional<test::X11Display::Window> window;
        QTRY_VERIFY_WITH_TIMEOUT((window = display.findViewableWindow(QStringLiteral("Corvane Zazo"))).has_value(),
                                 kStartTimeoutMs);
        QCOMPARE(window->geometry, QRect(200, 100, 1200, 800));
        QTest::qWait(500);
        QVERIFY2(runner.state() == QProcess::Running, qPrintable(finishedReport(runner)));
        if (how == QLatin1String("about")) {
            // The sidebar's bottom entry opens the box as a second window. A click before the
            // sidebar is built goes nowhere: click again until the box shows.
            for (int attempt = 0; attempt < 20 && display.countViewableWindows() < 2; ++attempt) {
                QVERIFY(display.click(window->geometry.bottomLeft() + QPoint(100, -25)));
                if (QTest::qWaitFor([&] { return display.countViewableWindows() == 2; }, 1000)) break;
            }
            QCOMPARE(display.countViewableWindows(), 2);
        }

        if (how == QLatin1String("key")) {
            // A key typed before the program has taken the focus in goes nowhere: type it
            // again until the window is gone.
            for (int attempt = 0; attempt < 20 && runner.state() == QProcess::Running; ++attempt) {
                QVERIFY(display.typeControlKey(window->id, 'w'));
                runner.waitForFinished(500);
            }
        } else {
            QVERIFY(display.requestClose(window->id));
        }
        QVERIFY2(runner.waitForFinished(kStartTimeoutMs) || runner.state() == QProcess::NotRunning,
                 "the program kept running after its window closed");
        QVERIFY2(runner.exitStatus() == QProcess::NormalExit && runner.exitCode() == 0, qPrintable(finishedReport(runner)));
#endif
    }

    // The installed tree runs wherever it is moved to: the program finds App relative to
    // itself, and nothing in either points back into the build tree.
    void installedTreeRunsAfterMoving() {
#ifndef Q_OS_LINUX
        QSKIP("the macOS bundle is checked with codesign --verify and otool -L instead");
#else
        const QString readelf = QStandardPaths::findExecutable(QStringLiteral("readelf"));
        if (readelf.isEmpty()) ZAZO_SKIP_OR_FAIL("readelf (binutils) is needed to read the run paths");
        QTemporaryDir staging;
        QTemporaryDir elsewhere;
        QProcess install;
        install.start(QStringLiteral(ZAZO_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(ZAZO_BUILD_DIR), QStringLiteral("--prefix"), staging.filePath(QStringLiteral("prefix"))});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0, install.readAllStandardError().constData());
        const QString tree = elsewhere.filePath(QStringLiteral("CorvaneZazo"));
        QVERIFY(QDir().rename(staging.filePath(QStringLiteral("prefix")), tree));
        const QString program = tree + QStringLiteral("/" ZAZO_INSTALLED_PROGRAM);
        QVERIFY(QFile::exists(program));

        // Run paths: the program's leads to App's folder from its own; App needs none.
        auto runPaths = [&readelf](const QString &binary) {
            QProcess dump;
            dump.start(readelf, {QStringLiteral("-d"), binary});
            dump.waitForFinished(30000);
            QStringList paths;
            for (const QString &line : QString::fromLocal8Bit(dump.readAllStandardOutput()).split(QLatin1Char('\n')))
                if (line.contains(QLatin1String("(RPATH)")) || line.contains(QLatin1String("(RUNPATH)")))
                    paths += line.section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0).split(QLatin1Char(':'));
            return paths;
        };
        const QStringList programPaths = runPaths(program);
        QCOMPARE(programPaths.size(), 1);
        QVERIFY2(programPaths.first().startsWith(QLatin1String("$ORIGIN/")), qPrintable(programPaths.first()));
        const QString library = tree + QStringLiteral("/" ZAZO_INSTALLED_APP);
        QVERIFY(QFile::exists(library));
        for (const QString &path : runPaths(library)) QVERIFY2(path.startsWith(QLatin1String("$ORIGIN")), qPrintable(path));

        test::TempHome home;
        test::FakeTools tools;
        addPlatformTools(tools);
        QProcessEnvironment env = offscreenEnvironment();
        env.remove(QStringLiteral("LD_LIBRARY_PATH"));
        QProcess runner;
        runner.setProcessEnvironment(env);
        runner.start(program, {});
        QVERIFY(runner.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(catchesSigterm(runner.processId()) || runner.state() != QProcess::Running, kStartTimeoutMs);
        // App loaded and built its pages: the overview asked the fake df.
        QTRY_VERIFY2_WITH_TIMEOUT(tools.calls().contains(QStringLiteral("df [-h]")) || runner.state() != QProcess::Running,
                                  qPrintable(tools.calls().join(QLatin1Char('\n'))), kStartTimeoutMs);
        QVERIFY2(runner.state() == QProcess::Running, qPrintable(finishedReport(runner)));
        runner.terminate();
        QVERIFY(runner.waitForFinished(10000));
        QVERIFY2(runner.exitStatus() == QProcess::NormalExit && runner.exitCode() == 0, qPrintable(finishedReport(runner)));
#endif
    }
};

QTEST_GUILESS_MAIN(TestRunnerE2e)
#include "test_runner_e2e.moc"
