/*
 * Runs DockerDatasourceImpl against scripted command-line tools and a temporary HOME, and checks
 * both the figures it returns and the commands it starts. A test lays out folders and files,
 * installs fake tools, awaits one call, then compares the result and often the recorded calls,
 * which show what was asked and what was skipped. The fakes have to be in place before the call,
 * and a tool added again under the same name replaces the one from addMacDocker. Further tests
 * cover tools that hang, refuse access or run side by side.
 */
#include "core/process/tool_search_path.h"
#include "features/docker/data/datasources/docker_datasource_impl.h"
#include "features/docker/process_start_floor.h"
#include "support/await.h"
#include "support/event_loop_checker.h"
#include "support/fake_tools.h"
#include "support/mac_fixtures.h"
#include "support/scoped_env.h"
#include "support/temp_home.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using namespace zazo;
using namespace zazo::test;
using namespace std::chrono_literals;

namespace {

// Both paths are relative to HOME and are joined to the temporary one in each test.
const QString kDesktopData = QStringLiteral("Library/Containers/com.docker.docker/Data/vms/0/data");
const QString kSettings = QStringLiteral("Library/Group Containers/group.com.docker/settings-store.json");

// Creates the parent folders and replaces earlier content. A failing QVERIFY returns from this
// helper alone: the test is marked failed, but the caller runs on.
void writeText(const QString &path, const QString &text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// Docker.app is looked for in the test's own HOME, never in the machine's /Applications.
DockerDatasourceImpl datasourceIn(const TempHome &home, DockerCommandLimits limits = {}) {
    // The folder need not exist; without it no Docker.app is found, and the installation has to be
    // told from HOME or from `which`. Tests that shorten a time limit pass their own `limits`.
    return DockerDatasourceImpl(home.path() + QStringLiteral("/Applications"), limits);
}

} // namespace

class TestDockerDatasource : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Two ways to learn nothing: `which` runs and exits with 1, or it can't be started at all.
    // Both must mean not installed, not an error.
    void notInstalled_data() {
        QTest::addColumn<bool>("withWhich");
        QTest::newRow("which finds nothing") << true;
        QTest::newRow("no which at all") << false;
    }
    // Nothing but the `which` test runs, and the answer is the shared constant.
    void notInstalled() {
        QFETCH(bool, withWhich);
        TempHome home;
        FakeTools tools;
        // Installs the complete set of tools, then takes `which` away. The others could still
        // answer, so the list of calls below proves that they weren't asked.
        addMacDocker(tools);
        tools.remove(QStringLiteral("which"));
        if (withWhich) tools.add(QStringLiteral("which"), QString(), 1);
        const DockerUsageModel usage = awaitValue(datasourceIn(home).getDockerUsage());
        QCOMPARE(static_cast<const DockerUsageEntity &>(usage), DockerUsageEntity::notInstalled);
        // A program that is missing leaves no record, so the second row expects an empty list,
        // although the datasource did try.
        QCOMPARE(tools.calls(), withWhich ? QStringList{QStringLiteral("which [docker]")} : QStringList());
    }

    // Started from Finder, the app's PATH lacks the client, which only a standard folder
    // holds: `which` finds it on the search path the runner hands on, the reports run and the
    // engine answers; the inherited folders come first. A client on PATH too is the one run.
    void clientInAStandardFolder_data() {
        // The two clients answer differently, which shows which one ran: the one in the standard
        // folder reports four categories, the one on PATH fails.
        QTest::addColumn<bool>("alsoOnPath");
        QTest::newRow("standard folder only") << false;
        QTest::newRow("on PATH too") << true;
    }
    void clientInAStandardFolder() {
        QFETCH(bool, alsoOnPath);
        TempHome home; // no ~/.docker, no ~/.colima: only `which` can tell
        FakeTools tools;
        addMacDocker(tools);
        // Uses the second standard folder, so a search that stops after the first would not find
        // the client.
        tools.moveToStandardFolder(QStringLiteral("docker"), standardToolFolders().at(1));
        if (alsoOnPath)
            tools.add(QStringLiteral("docker"), QString(), 1, QStringLiteral("Cannot connect to the Docker daemon\n"));
        // This pgrep writes the PATH it was given to a file and then reports no process. It shows
        // the search path that child processes really receive, beyond what `which` was able to
        // find.
        const QString seenPath = tools.dir() + QStringLiteral("/pgrep.path");
        tools.addScript(QStringLiteral("pgrep"), QStringLiteral("printf '%s' \"$PATH\" > '%1'\nexit 1").arg(seenPath));

        const DockerUsageModel usage = awaitValue(datasourceIn(home).getDockerUsage());
        QVERIFY(usage.installed);
        QVERIFY(tools.calls().contains(QStringLiteral("which [docker]")));
        QVERIFY(tools.calls().contains(QStringLiteral("docker [system] [df] [--format] [{{json .}}]")));
        // Unreachable with a client on PATH means that the failing one was run, and that the
        // working one was not tried after it.
        QCOMPARE(usage.engineReachable, !alsoOnPath);
        QCOMPARE(usage.categories.size(), alsoOnPath ? 0 : 4);
        QFile seen(seenPath);
        QVERIFY(seen.open(QIODevice::ReadOnly));
        // The inherited folder comes first and the standard ones follow in their own order;
        // reversed, a standard folder would win over the user's PATH.
        QCOMPARE(QString::fromUtf8(seen.readAll()), (QStringList{tools.binDir()} + standardToolFolders()).join(QLatin1Char(':')));
    }

    // Each row creates a small HOME and names the folder and image that must be found there.
    // Together they fix the precedence: a usable path from the settings wins over the default
    // folders, and a bad setting falls back to them instead of failing.
    void whereTheDataIs_data() {
        QTest::addColumn<QStringList>("folders");  // under HOME
        QTest::addColumn<QStringList>("images");   // files under HOME, 10 bytes each
        QTest::addColumn<QString>("settings");     // the settings file; <HOME> is replaced
        QTest::addColumn<QString>("dataFolder");   // under HOME, or empty
        QTest::addColumn<QString>("diskImage");    // under HOME, or empty
        const QString vms0 = QStringLiteral("Library/Containers/com.docker.docker/Data/vms/0");
        const QString custom = QStringLiteral("Custom/place");
        QTest::newRow("Colima only") << QStringList{QStringLiteral(".colima/default")}
                                     << QStringList{QStringLiteral(".colima/default/diffdisk")} << QString()
                                     << QStringLiteral(".colima/default") << QStringLiteral(".colima/default/diffdisk");
        // .colima/default exists here too, but without an image. The folder under _lima must be
        // preferred, or the disk image would be missed.
        QTest::newRow("Colima 0.6 and later")
            << QStringList{QStringLiteral(".colima/default"), QStringLiteral(".colima/_lima/colima")}
            << QStringList{QStringLiteral(".colima/_lima/colima/diffdisk")} << QString()
            << QStringLiteral(".colima/_lima/colima") << QStringLiteral(".colima/_lima/colima/diffdisk");
        QTest::newRow("Colima before 0.6")
            << QStringList{QStringLiteral(".colima/default"), QStringLiteral(".lima/colima")}
            << QStringList{QStringLiteral(".lima/colima/diffdisk")} << QString()
            << QStringLiteral(".lima/colima") << QStringLiteral(".lima/colima/diffdisk");
        // diskPath names a file, so the data folder is its parent.
        QTest::newRow("diskPath names the image") << QStringList{kDesktopData} << QStringList{kDesktopData + QStringLiteral("/Docker.raw")}
                                                  << QStringLiteral(R"j({"diskPath": "<HOME>/%1/Docker.raw"})j").arg(kDesktopData)
                                                  << kDesktopData << kDesktopData + QStringLiteral("/Docker.raw");
        // The parent folder still exists, so the setting holds and the data folder is
        // Custom/place. The image stays empty: the Docker.raw in the default folder must not be
        // taken, because it is not the one the settings name.
        QTest::newRow("diskPath names an image already gone")
            << QStringList{kDesktopData, custom} << QStringList{kDesktopData + QStringLiteral("/Docker.raw")}
            << QStringLiteral(R"j({"diskPath": "<HOME>/Custom/place/Docker.raw"})j") << custom << QString();
        // Keys are passed over until one holds a usable text: null, then an empty string, then
        // DataFolder. Docker.qcow2 is accepted as the image when there is no Docker.raw.
        QTest::newRow("null and empty keys are skipped")
            << QStringList{custom} << QStringList{custom + QStringLiteral("/Docker.qcow2")}
            << QStringLiteral(R"j({"diskPath": null, "dataFolder": "", "DataFolder": "<HOME>/Custom/place"})j") << custom
            << custom + QStringLiteral("/Docker.qcow2");
        // Text that can't be parsed counts as no setting, so the default vms/0 is found. The next
        // row does the same for valid JSON that is an array, with Custom/place present to show
        // that it isn't used.
        QTest::newRow("settings not JSON") << QStringList{vms0} << QStringList{} << QStringLiteral("{diskPath: <HOME>/Custom")
                                           << vms0 << QString();
        QTest::newRow("settings not an object") << QStringList{vms0, custom} << QStringList{}
                                                << QStringLiteral(R"j(["<HOME>/Custom/place"])j") << vms0 << QString();
        // Custom/place exists, and the test makes HOME the current folder, so the path would
        // resolve if it were tried. It must be refused because it is not absolute.
        QTest::newRow("relative path") << QStringList{vms0, custom} << QStringList{}
                                       << QStringLiteral(R"j({"dataFolder": "Custom/place"})j") << vms0 << QString();
        // Three candidates lie side by side, and Docker.raw has to win whatever order the folder
        // lists them in.
        QTest::newRow("Docker.raw before Docker.qcow2")
            << QStringList{kDesktopData}
            << QStringList{kDesktopData + QStringLiteral("/Docker.qcow2"), kDesktopData + QStringLiteral("/Docker.raw"),
                           kDesktopData + QStringLiteral("/diffdisk")}
            << QString() << kDesktopData << kDesktopData + QStringLiteral("/Docker.raw");
        // Docker.raw is a directory here. The search must test for a file, pass over it and go on
        // to diffdisk.
        QTest::newRow("a folder named like an image") << QStringList{kDesktopData + QStringLiteral("/Docker.raw")}
                                                       << QStringList{kDesktopData + QStringLiteral("/diffdisk")} << QString()
                                                       << kDesktopData << kDesktopData + QStringLiteral("/diffdisk");
        QTest::newRow("no data folder") << QStringList{QStringLiteral(".docker"), QStringLiteral("Library/Containers/com.docker.docker")}
                                        << QStringList{} << QString() << QString() << QString();
    }
    void whereTheDataIs() {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, images);
        QFETCH(QString, settings);
        QFETCH(QString, dataFolder);
        QFETCH(QString, diskImage);
        TempHome home;
        for (const QString &folder : folders) home.mkdir(folder);
        for (const QString &image : images) home.writeFile(image, 10);
        if (!settings.isEmpty()) writeText(home.path() + QLatin1Char('/') + kSettings, QString(settings).replace(QStringLiteral("<HOME>"), home.path()));
        // A relative setting would resolve from here; it must still not count.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(home.path());
        FakeTools tools;
        // With Docker Desktop stopped, canResetDiskImage() below depends on whether an image was
        // found.
        addMacDocker(tools, false);
        const DockerUsageModel usage = awaitValue(datasourceIn(home).getDockerUsage());
        // Restored before the first check, because a failing check leaves the function and would
        // keep later tests in a folder that is about to be deleted.
        QDir::setCurrent(previous);

        // An empty expectation stays empty; joining it would give HOME with a slash and not match.
        const auto underHome = [&](const QString &relative) { return relative.isEmpty() ? QString() : home.path() + QLatin1Char('/') + relative; };
        QVERIFY(usage.installed);
        QCOMPARE(usage.dataFolder, underHome(dataFolder));
        QCOMPARE(usage.diskImagePath, underHome(diskImage));
        // The image files are 10 bytes long, so 10 is the length of the image itself and 0 means
        // that none was found.
        QCOMPARE(usage.apparentBytes, diskImage.isEmpty() ? 0 : 10);
        QCOMPARE(usage.canResetDiskImage(), !diskImage.isEmpty());
        // The occupied size and the volume belong to the data folder, or stand in for it.
        const QString measured = dataFolder.isEmpty() ? underHome(QStringLiteral("Library/Containers/com.docker.docker")) : underHome(dataFolder);
        QVERIFY2(tools.calls().contains(QStringLiteral("du [-sk] [%1]").arg(measured)), qPrintable(tools.calls().join(QLatin1Char('\n'))));
        QVERIFY(tools.calls().contains(QStringLiteral("df [-k] [%1]").arg(dataFolder.isEmpty() ? home.path() : measured)));
        // Only with no trace in HOME does the installation test ask `which`.
        QCOMPARE(tools.calls().contains(QStringLiteral("which [docker]")), !folders.contains(QStringLiteral(".docker")) && !folders.first().startsWith(QStringLiteral(".colima")));
    }

    // Docker Desktop 4.34 and older: settings.json, with the same keys, is read only when
    // settings-store.json is missing.
    void olderSettingsFile_data() {
        QTest::addColumn<QString>("store");   // settings-store.json, or none
        QTest::addColumn<QString>("dataFolder");
        const QString vms0 = QStringLiteral("Library/Containers/com.docker.docker/Data/vms/0");
        // An empty `store` means that the file isn't written at all. The third row does write one,
        // "{not json", and its presence alone keeps settings.json from being read, so the default
        // folder is the result.
        QTest::newRow("only settings.json") << QString() << QStringLiteral("Custom/place");
        QTest::newRow("settings-store.json wins") << QStringLiteral(R"j({"dataFolder": "<HOME>/Other"})j") << QStringLiteral("Other");
        QTest::newRow("a broken settings-store.json is no reason to read the old file")
            << QStringLiteral("{not json") << vms0;
    }
    void olderSettingsFile() {
        QFETCH(QString, store);
        QFETCH(QString, dataFolder);
        TempHome home;
        // Every folder that a row could lead to exists, so the settings file alone decides which
        // one is returned.
        for (const char *folder : {"Custom/place", "Other", "Library/Containers/com.docker.docker/Data/vms/0", ".docker"})
            home.mkdir(QString::fromLatin1(folder));
        const QString group = home.path() + QStringLiteral("/Library/Group Containers/group.com.docker/");
        writeText(group + QStringLiteral("settings.json"), QStringLiteral(R"j({"dataFolder": "%1/Custom/place"})j").arg(home.path()));
        if (!store.isEmpty()) writeText(group + QStringLiteral("settings-store.json"), QString(store).replace(QStringLiteral("<HOME>"), home.path()));
        FakeTools tools;
        addMacDocker(tools, false);
        const DockerUsageModel usage = awaitValue(datasourceIn(home).getDockerUsage());
        QCOMPARE(usage.dataFolder, home.path() + QLatin1Char('/') + dataFolder);
    }

    // Docker Desktop running on a Mac: every figure from its own tool.
    void desktopRunning() {
        TempHome home;
        home.mkdir(QStringLiteral(".docker"));
        // The cast comes before the shift because 64 << 30 doesn't fit in an int. The result,
        // 68719476736 bytes, is expected below as the apparent size.
        home.writeFile(kDesktopData + QStringLiteral("/Docker.raw"), qint64(64) << 30);
        FakeTools tools;
        addMacDocker(tools);
        const DockerUsageModel usage = awaitValue(datasourceIn(home).getDockerUsage());
        QVERIFY(usage.installed && usage.engineReachable && usage.appRunning);
        QCOMPARE(usage.apparentBytes, qint64(68719476736));
        // du -sk counts in KiB, so this is 2048 * 1024. It comes from the fake du and is
        // independent of the file's length, which keeps the occupied and apparent sizes apart.
        QCOMPARE(usage.actualBytes, qint64(2097152));
        QCOMPARE(usage.cliDataBytes, qint64(2097152));
        QCOMPARE(usage.volumeMountPoint, QStringLiteral("/System/Volumes/Data"));
        QCOMPARE(usage.volumeFileSystem, QStringLiteral("apfs"));
        QCOMPARE(usage.volumeDisplayName(), QStringLiteral("disco de sistema"));
        QCOMPARE(usage.categories.size(), 4);
        QCOMPARE(usage.categories.at(0).localizedType(), QStringLiteral("Imagens"));
        // The sum over the categories is 2773400000 bytes. It is made of three figures; the fourth
        // category adds nothing.
        QCOMPARE(usage.reclaimableBytes(), qint64(1200000000) + 523400000 + 1050000000);
        QCOMPARE(usage.externalVolumes.size(), 4);
        QCOMPARE(usage.externalVolumes.first().name, QStringLiteral("My SSD"));
        // An image exists, but Docker Desktop is running, and that alone forbids the reset.
        QVERIFY(!usage.canResetDiskImage());
        // One pgrep answered: the second pattern is not asked.
        QCOMPARE(tools.calls().filter(QStringLiteral("pgrep")), QStringList{QStringLiteral("pgrep [-f] [com.docker.backend]")});
        // The data's volume and the external drives both come from one mount.
        QCOMPARE(tools.calls().count(QStringLiteral("mount")), 1);
    }

    // Whether the engine answers and whether the app runs are two separate questions, put to
    // docker and to pgrep. The rows hold cases where the answers differ, so one can't be derived
    // from the other.
    void engineAndApp_data() {
        QTest::addColumn<bool>("desktopRunning");
        QTest::addColumn<QString>("pgrepAnswers"); // the pattern that finds a process, or none
        QTest::addColumn<bool>("engineReachable");
        QTest::addColumn<bool>("appRunning");
        QTest::newRow("stopped") << false << QString() << false << false;
        QTest::newRow("only the second pattern") << false << QStringLiteral("Docker Desktop") << false << true;
        QTest::newRow("an engine without Docker Desktop") << true << QString() << true << false;
    }
    void engineAndApp() {
        QFETCH(bool, desktopRunning);
        QFETCH(QString, pgrepAnswers);
        QFETCH(bool, engineReachable);
        QFETCH(bool, appRunning);
        TempHome home;
        home.writeFile(kDesktopData + QStringLiteral("/Docker.raw"), 4096);
        home.mkdir(QStringLiteral(".docker"));
        FakeTools tools;
        addMacDocker(tools, desktopRunning);
        // pgrep prints nothing and fails unless the pattern is the one that finds a process.
        tools.addScript(QStringLiteral("pgrep"), QStringLiteral("[ \"$2\" = '%1' ] && [ -n '%1' ] && { echo 501; exit 0; }\nexit 1").arg(pgrepAnswers));
        const DockerUsageModel usage = awaitValue(datasourceIn(home).getDockerUsage());
        QCOMPARE(usage.engineReachable, engineReachable);
        QCOMPARE(usage.categories.isEmpty(), !engineReachable);
        QCOMPARE(usage.appRunning, appRunning);
        // The image exists in each row, so the app alone decides. In the last row an engine
        // answers without Docker Desktop, and the reset is still allowed.
        QCOMPARE(usage.canResetDiskImage(), !appRunning);
        // The disk figures stand whatever the engine does.
        QCOMPARE(usage.apparentBytes, qint64(4096));
        QCOMPARE(usage.actualBytes, qint64(2097152));
        QCOMPARE(usage.cliDataBytes, qint64(2097152));
    }

    void dataOnAnExternalDrive() {
        TempHome home;
        home.mkdir(QStringLiteral(".docker"));
        // The folder really lies in the temporary HOME; the df and mount answers below place it on
        // the external drive. The volume must come from those tools and not from the look of the
        // path.
        const QString folder = home.mkdir(QStringLiteral("Fast/DockerData"));
        writeText(home.path() + QLatin1Char('/') + kSettings, QStringLiteral("{\"dataFolder\": \"%1\"}").arg(folder));
        FakeTools tools;
        addMacDocker(tools);
        tools.add(QStringLiteral("mount"), QStringLiteral("/dev/disk9s1 on /Volumes/Fast SSD (apfs, local, nodev, nosuid, journaled)\n"));
        // df gives the mount point and mount the file system type, matched by that mount point.
        // The blank in "Fast SSD" checks that both parsers keep the whole name.
        tools.add(QStringLiteral("df"), QStringLiteral("Filesystem 1024-blocks Used Available Capacity iused ifree %iused Mounted on\n"
                                                       "/dev/disk9s1 976490576 766775376 209715200 79% 1234 2097152000 0% /Volumes/Fast SSD\n"));
        const DockerUsageModel usage = awaitValue(datasourceIn(home).getDockerUsage());
        QCOMPARE(usage.volumeMountPoint, QStringLiteral("/Volumes/Fast SSD"));
        QCOMPARE(usage.volumeFileSystem, QStringLiteral("apfs"));
        QVERIFY(usage.isOnExternalVolume());
        QCOMPARE(usage.volumeDisplayName(), QStringLiteral("Fast SSD"));
    }

    // Without HOME the paths begin at the file-system root; nothing is found there and the
    // volume of the empty path is not asked.
    void withoutHome() {
        // Removes HOME from the environment until the end of the test, when the previous value
        // comes back.
        ScopedEnv noHome("HOME", std::nullopt);
        FakeTools tools;
        addMacDocker(tools, false);
        // The application folder doesn't exist either, which leaves `which` as the one sign of an
        // installation.
        const DockerUsageModel usage = awaitValue(DockerDatasourceImpl(QStringLiteral("/nonexistent")).getDockerUsage());
        QVERIFY(usage.installed); // `which` found the client
        QCOMPARE(usage.dataFolder, QString());
        QCOMPARE(usage.volumeMountPoint, QString());
        QVERIFY(tools.calls().filter(QStringLiteral("du ")).isEmpty());
        // A df without a path lists the mounted file systems. One with an empty path argument
        // would show up here as a second call.
        QCOMPARE(tools.calls().filter(QStringLiteral("df ")), QStringList{QStringLiteral("df [-k]")});
    }

    // A wedged engine: the client never answers. The measurement ends at the limit with the
    // engine unreachable, and neither the client nor what it started is left running.
    void hungDockerIsUnreachable() {
        TempHome home;
        home.mkdir(QStringLiteral(".docker"));
        FakeTools tools;
        addMacDocker(tools, false);
        // Replaces the docker from addMacDocker with one that doesn't end by itself; the other
        // tools still answer, so the time limit on this one is what the test sees.
        tools.addHanging(QStringLiteral("docker"));
        DockerCommandLimits limits;
        limits.summary = 300ms;
        QElapsedTimer clock;
        clock.start();
        const DockerUsageModel usage = awaitValue(datasourceIn(home, limits).getDockerUsage());
        // A loose upper bound of 15300 ms: it catches a wait without any limit, yet leaves room
        // for a slow machine.
        QVERIFY2(clock.elapsed() < 300 + 10 * 1500, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!usage.engineReachable);
        QVERIFY(usage.categories.isEmpty());
        const QStringList started = tools.startedPids(QStringLiteral("docker"));
        // Two processes, the client and a child it started. Ending the client alone would leave
        // the child behind.
        QCOMPARE(started.size(), 2);
        // Polled, because a killed process can take a moment to disappear after the result is in.
        for (const QString &pid : started) QTRY_VERIFY2(processGone(pid), qPrintable(pid));
    }

    // The probes after the installation test run together, and the event loop keeps turning
    // meanwhile. Each fake takes a second and notes when it began: run together, every probe
    // begins before any of them ends (bench_docker_usage prints how long the whole takes).
    void probesRunTogetherWithoutStallingTheLoop() {
        TempHome home;
        home.mkdir(QStringLiteral(".docker"));
        home.writeFile(kDesktopData + QStringLiteral("/Docker.raw"), 4096);
        FakeTools tools;
        addMacDocker(tools);
        const QString spans = tools.dir() + QStringLiteral("/spans");
        const QString begin = QStringLiteral("echo begin >> '%1'\n/bin/sleep 1\necho end >> '%1'\n").arg(spans);
        // Prints what du would: 2048 KiB, a tab and the path, which has to come back as 2097152
        // bytes.
        tools.addScript(QStringLiteral("du"), begin + QStringLiteral("echo \"2048\t$2\""));
        tools.addScript(QStringLiteral("docker"), begin + QStringLiteral("/bin/cat '%1'").arg(QStringLiteral(ZAZO_FIXTURES_DIR "/docker/system_df.ndjson")));
        // Measured before the checker starts, so that these seven starts don't count as gaps of
        // the datasource itself.
        const qint64 floor = processStartGapMs(tools);
        EventLoopChecker checker;
        const DockerUsageModel usage = awaitValue(datasourceIn(home).getDockerUsage());
        checker.stop();
        QCOMPARE(usage.actualBytes, qint64(2097152));
        QCOMPARE(usage.categories.size(), 4);
        QFile spanLog(spans);
        QVERIFY(spanLog.open(QIODevice::ReadOnly));
        const QStringList order = QString::fromLatin1(spanLog.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The index of the first "end" must equal the number of "begin" lines. Three overlapping
        // probes write begin begin begin end end end: index 3, three begins. One after another
        // they would write begin end begin end: index 1, two begins. At least four entries are
        // needed, since a single probe would pass without overlapping anything.
        QVERIFY2(order.size() >= 4 && order.indexOf(QStringLiteral("end")) == order.count(QStringLiteral("begin")),
                 qPrintable(QStringLiteral("the probes ran one after another: ") + order.join(QLatin1Char(' '))));
        qInfo("longest gap %lld ms; starting processes alone: %lld ms", checker.longestGapMs(), floor);
        QVERIFY2(checker.longestGapMs() <= allowedGapMs(floor), qPrintable(QString::number(checker.longestGapMs())));
    }

    // Both rows print the same full report and differ in the exit code alone. A client that fails
    // gives an empty inventory even when its output could be parsed.
    void inventory_data() {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("empty");
        QTest::newRow("report") << 0 << false;
        QTest::newRow("engine stopped") << 1 << true;
    }
    void inventory() {
        QFETCH(int, exitCode);
        QFETCH(bool, empty);
        TempHome home;
        FakeTools tools;
        tools.addFromFixture(QStringLiteral("docker"), QStringLiteral("docker/system_df_v.json"), exitCode);
        const DockerInventoryEntity inventory = awaitValue(datasourceIn(home).getInventory());
        QCOMPARE(inventory.isEmpty(), empty);
        if (!empty) QCOMPARE(inventory.images.first().name(), QStringLiteral("<none>:<none>"));
        // One call and no more: the inventory doesn't repeat the installation test, and it asks
        // for the detailed report with -v.
        QCOMPARE(tools.calls(), QStringList{QStringLiteral("docker [system] [df] [-v] [--format] [{{json .}}]")});
    }

    void quitAndOpenAskDockerDesktop() {
        TempHome home;
        FakeTools tools;
        tools.add(QStringLiteral("osascript"), QString());
        // open fails with exit code 1, and the caller must not notice: there is no result that
        // could carry the error.
        tools.add(QStringLiteral("open"), QString(), 1);
        DockerDatasourceImpl datasource = datasourceIn(home);
        QCOMPARE(awaitValue(datasource.quitDockerApp()), DockerQuitResult{});
        QVERIFY(!awaitVoid(datasource.openDockerApp()));
        tools.remove(QStringLiteral("open")); // a missing program is ignored too
        QVERIFY(!awaitVoid(datasource.openDockerApp()));
        // The second attempt to open leaves no entry because the program was gone by then. Docker
        // is addressed by its app name in both commands.
        QCOMPARE(tools.calls(), (QStringList{QStringLiteral("osascript [-e] [quit app \"Docker\"]"), QStringLiteral("open [-a] [Docker]")}));
    }

    // How a request to quit ends: delivered, refused in Automation (the system's -1743), or
    // failed with what osascript said.
    void quitOutcomes_data() {
        // An empty text is a tool that runs and prints no error, while "missing" means that none
        // is installed; the exit code then has no effect.
        QTest::addColumn<QString>("osascript"); // "missing", or its standard error
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("errorLine"); // how it starts
        QTest::newRow("delivered") << QString() << 0 << int(DockerQuitOutcome::asked) << QString();
        QTest::newRow("Automation refused") << readFixture(QStringLiteral("docker/osascript_not_authorized.txt")) << 1
                                            << int(DockerQuitOutcome::automationRefused) << QString();
        // -1744 has to count as a refusal like -1743, although it means that consent is still
        // needed and not that it was denied.
        QTest::newRow("consent would be needed")
            << QStringLiteral("0:17: execution error: Not authorized to send Apple events to Docker. (-1744)\n") << 1
            << int(DockerQuitOutcome::automationRefused) << QString();
        // The output begins with a blank line, which must be skipped: the reported line is the
        // first one with text, without its line break.
        QTest::newRow("another error")
            << QStringLiteral("\n0:17: execution error: Docker got an error: Connection is invalid. (-609)\n") << 1
            << int(DockerQuitOutcome::failed)
            << QStringLiteral("0:17: execution error: Docker got an error: Connection is invalid. (-609)");
        // With nothing on standard error, the message is made from the program name and its exit
        // code, so the user never faces an empty reason.
        QTest::newRow("silent failure") << QString() << 1 << int(DockerQuitOutcome::failed)
                                        << QStringLiteral("osascript terminou com o código 1");
        // What follows "osascript: " is left open, which is why this column holds just the start
        // of the line.
        QTest::newRow("osascript missing") << QStringLiteral("missing") << 0 << int(DockerQuitOutcome::failed)
                                           << QStringLiteral("osascript: ");
    }
    void quitOutcomes() {
        QFETCH(QString, osascript);
        QFETCH(int, exitCode);
        QFETCH(int, outcome);
        QFETCH(QString, errorLine);
        TempHome home;
        FakeTools tools;
        if (osascript != QLatin1String("missing")) tools.add(QStringLiteral("osascript"), QString(), exitCode, osascript);
        const DockerQuitResult result = awaitValue(datasourceIn(home).quitDockerApp());
        QCOMPARE(int(result.outcome), outcome);
        // An empty expectation needs its own branch: startsWith("") is true for any text and would
        // hide an error line that should not be there.
        QVERIFY2(errorLine.isEmpty() ? result.errorLine.isEmpty() : result.errorLine.startsWith(errorLine),
                 qPrintable(result.errorLine));
    }

    // The first request waits while the system asks the user about Automation: osascript has
    // a limit of its own, well past the quick tools' one, and ends only at that limit.
    void quitWaitsForTheAutomationPrompt() {
        TempHome home;
        FakeTools tools;
        // Takes one second, ten times the quick limit of 100 ms set below. Were the quick limit
        // applied to osascript, it would be cut off and the request reported as failed.
        tools.addScript(QStringLiteral("osascript"), QStringLiteral("/bin/sleep 1"));
        DockerCommandLimits limits;
        limits.quick = 100ms;
        QCOMPARE(limits.automation, std::chrono::milliseconds(120s));
        QCOMPARE(awaitValue(datasourceIn(home, limits).quitDockerApp()), DockerQuitResult{});

        // Takes the place of the script above, and the next call gets a short automation limit, so
        // the wait ends after 300 ms instead of 120 s.
        tools.addHanging(QStringLiteral("osascript"));
        limits.automation = 300ms;
        const DockerQuitResult result = awaitValue(datasourceIn(home, limits).quitDockerApp());
        // A timeout counts as failed, not as refused. The limit is written in seconds with a
        // decimal point: 300 ms becomes "0.3 s".
        QCOMPARE(result, (DockerQuitResult{DockerQuitOutcome::failed, QStringLiteral("osascript não respondeu em 0.3 s")}));
        for (const QString &pid : tools.startedPids(QStringLiteral("osascript"))) QTRY_VERIFY2(processGone(pid), qPrintable(pid));
    }

    // du goes on past a folder it may not read and prints a total without it: that total is
    // no measure, and the path is reported as unreadable.
    void refusedDuIsNoFigure_data() {
        QTest::addColumn<QString>("refusedFolder"); // under HOME
        QTest::newRow("data folder") << kDesktopData;
        QTest::newRow("CLI data") << QStringLiteral(".docker");
    }
    void refusedDuIsNoFigure() {
        QFETCH(QString, refusedFolder);
        TempHome home;
        home.mkdir(kDesktopData);
        home.mkdir(QStringLiteral(".docker"));
        const QString refused = home.path() + QLatin1Char('/') + refusedFolder;
        FakeTools tools;
        addMacDocker(tools, false);
        const QString out = readFixture(QStringLiteral("docker/du_sk.txt"));
        // The fake prints the same total for any folder. For the refused one it also writes an
        // error naming a subfolder and exits with 1, so a parser that looks at standard output
        // alone would accept the figure.
        tools.addScript(QStringLiteral("du"),
                        QStringLiteral("printf '%s' '") + out + QStringLiteral("'\nif [ \"$2\" = '") + refused
                            + QStringLiteral("' ]; then printf 'du: %s/Data: Operation not permitted\\n' \"$2\" >&2; exit 1; fi"));
        const DockerUsageModel usage = awaitValue(datasourceIn(home).getDockerUsage());
        // Lists the folder that was asked for, not the /Data below it that du names in its error,
        // and not the folder that could be read.
        QCOMPARE(usage.unreadablePaths, QStringList{refused});
        const bool data = refusedFolder == kDesktopData;
        QCOMPARE(usage.actualUnreadable, data);
        QCOMPARE(usage.cliDataUnreadable, !data);
        // A refused measurement leaves 0, the same as an empty folder would. The flags above are
        // what tells the two apart.
        QCOMPARE(data ? usage.actualBytes : usage.cliDataBytes, qint64(0));
        // The other folder keeps its figure: one refusal doesn't discard what could be measured.
        QVERIFY((data ? usage.cliDataBytes : usage.actualBytes) > 0);
        // One missing part is enough to make the total unknown, whichever of the two it is.
        QVERIFY(!usage.footprintKnown());
    }
};

// No widgets are used, but the QCoreApplication is needed: processes and coroutines go on through
// its event loop.
QTEST_GUILESS_MAIN(TestDockerDatasource)
#include "test_docker_datasource.moc"
