// The developer caches' data source on a fixture HOME with fake tools: which caches are
// present and how they are measured, the unavailable simulator devices from simctl's own
// output, the process test and the tools' clean commands.
#include "core/process/tool_search_path.h"
#include "features/dev_caches/data/datasources/dev_caches_datasource_impl.h"
#include "features/dev_caches/data/models/simulator_device_model.h"
#include "features/dev_caches/domain/entities/dev_cache_catalogue.h"
#include "features/scanner/data/datasources/scanner_datasource_impl.h"
#include "support/await.h"
#include "support/fake_tools.h"
#include "support/mac_fixtures.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace zazo;

namespace {

constexpr qint64 kMiB = 1024 * 1024;

const DevCacheEntity *cacheNamed(const DevCacheListEntity &list, const QString &name) {
    for (const DevCacheEntity &cache : list.caches)
        if (cache.name() == name) return &cache;
    return nullptr;
}

QStringList namesOf(const DevCacheListEntity &list) {
    QStringList names;
    for (const DevCacheEntity &cache : list.caches) names.append(cache.name());
    return names;
}

QDateTime noon(const char *date) {
    return QDateTime(QDate::fromString(QString::fromLatin1(date), Qt::ISODate), QTime(12, 0), Qt::UTC);
}

} // namespace

class TestDevCachesDatasource : public QObject {
    Q_OBJECT

    QTemporaryDir noStandardFolders_;
    DevCachesDatasourceImpl source_{std::make_shared<ScannerDatasourceImpl>()};

private slots:
    void initTestCase() {
        // The machine's own /usr/local/bin (docker, npm) stays out of reach.
        setStandardToolFolderRoot(noStandardFolders_.path());
    }
    void cleanupTestCase() { setStandardToolFolderRoot({}); }

    void listsThePresentCachesWithTheirEntriesNewestFirst() {
        test::TempHome home;
        test::addMacDevCaches(home);
        test::FakeTools tools;
        test::addMacXcrun(tools);

        const DevCacheListEntity list = test::awaitValue(source_.findCaches());
        QCOMPARE(namesOf(list), (QStringList{"Xcode Archives", "iOS DeviceSupport", "watchOS DeviceSupport",
                                             "Simulator caches", "Unavailable simulator devices", "npm", "Yarn",
                                             "Gradle", "Maven", "Cargo", "Go modules"}));
        QCOMPARE(list.simulatorDevicesError, QString());

        const DevCacheEntity *ios = cacheNamed(list, QStringLiteral("iOS DeviceSupport"));
        QStringList versions;
        for (const DevCacheEntry &entry : ios->entries) versions.append(entry.name);
        QCOMPARE(versions, (QStringList{"18.1 (22B83)", "17.5.1 (21F90)", "16.4 (20E247)"}));
        QCOMPARE(ios->entries.front().path, home.path() + "/Library/Developer/Xcode/iOS DeviceSupport/18.1 (22B83)");

        // The bundles inside the date folders, not the date folders.
        const DevCacheEntity *archives = cacheNamed(list, QStringLiteral("Xcode Archives"));
        QCOMPARE(archives->entries.size(), 2);
        QCOMPARE(archives->entries[0].name, QStringLiteral("MyApp 18-03-2025, 16.40.xcarchive"));
        QCOMPARE(archives->entries[1].path,
                 home.path() + "/Library/Developer/Xcode/Archives/2024-11-02/MyApp 02-11-2024, 10.14.xcarchive");

        const DevCacheEntity *devices = cacheNamed(list, QStringLiteral("Unavailable simulator devices"));
        QCOMPARE(devices->paths,
                 (QStringList{home.path() + "/Library/Developer/CoreSimulator/Devices/6F1E3C2A-8B4D-4C1E-9A57-2D3B8E0F4A61",
                              home.path() + "/Library/Developer/CoreSimulator/Devices/A0C4D2B7-3E19-4F6A-8C25-71E9B3D0F5C8"}));
        QVERIFY(cacheNamed(list, QStringLiteral("Gradle"))->paths.size() == 2);
        QVERIFY(tools.calls().contains(QStringLiteral("xcrun [simctl] [list] [devices] [unavailable] [-j]")));
    }

    void measuresApparentSizesWithEntriesAndNewestChange_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QDateTime>("lastChanged");
        QTest::addColumn<QList<qint64>>("entryBytes");
        QTest::newRow("archives") << "Xcode Archives" << 640 * kMiB << noon("2025-03-18")
                                  << QList<qint64>{240 * kMiB, 400 * kMiB};
        QTest::newRow("DeviceSupport") << "iOS DeviceSupport" << (3910 + 3480 + 2150) * kMiB << noon("2024-11-20")
                                       << QList<qint64>{3910 * kMiB, 3480 * kMiB, 2150 * kMiB};
        QTest::newRow("two folders") << "Gradle" << (2260 + 130) * kMiB << noon("2025-03-01") << QList<qint64>{};
        QTest::newRow("devices") << "Unavailable simulator devices" << (850 + 310) * kMiB << noon("2023-09-30")
                                 << QList<qint64>{};
        QTest::newRow("npm") << "npm" << 1322 * kMiB << noon("2025-03-30") << QList<qint64>{};
    }
    void measuresApparentSizesWithEntriesAndNewestChange() {
        QFETCH(QString, name);
        QFETCH(qint64, bytes);
        QFETCH(QDateTime, lastChanged);
        QFETCH(QList<qint64>, entryBytes);
        test::TempHome home;
        test::addMacDevCaches(home);
        // A stray file beside the entries counts for the cache, not for any entry.
        home.writeFile(QStringLiteral("Library/Developer/Xcode/iOS DeviceSupport/.DS_Store"), 0);
        home.setModified(QStringLiteral("Library/Developer/Xcode/iOS DeviceSupport/.DS_Store"), noon("2022-01-01"));
        test::FakeTools tools;
        test::addMacXcrun(tools);

        const DevCacheListEntity list = test::awaitValue(source_.findCaches());
        const DevCacheSize size = test::awaitValue(source_.measure(*cacheNamed(list, name), {}));
        QCOMPARE(size.total.bytes, bytes);
        QCOMPARE(size.total.lastChanged, lastChanged);
        QList<qint64> entries;
        for (const DevCacheFigures &entry : size.entries) entries.append(entry.bytes);
        QCOMPARE(entries, entryBytes);
    }

    void aCancelledMeasurementRaisesCancelled() {
        test::TempHome home;
        test::addMacDevCaches(home);
        test::FakeTools tools;
        const DevCacheListEntity list = test::awaitValue(source_.findCaches());
        const auto out = test::await(source_.measure(list.caches.front(), CancellationToken::cancelled()));
        QVERIFY(isCancellation(out.error));
    }

    void failingSimctlHidesTheDevicesAndSaysWhy_data() {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stderrText");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Command Line Tools only")
            << 72 << "\nxcrun: error: unable to find utility \"simctl\", not a developer tool or in PATH\n"
            << "Simulator devices: xcrun: error: unable to find utility \"simctl\", not a developer tool or in PATH";
        QTest::newRow("no xcrun") << -1 << QString() << QString();
    }
    void failingSimctlHidesTheDevicesAndSaysWhy() {
        QFETCH(int, exitCode);
        QFETCH(QString, stderrText);
        QFETCH(QString, shown);
        test::TempHome home;
        test::addMacDevCaches(home);
        test::FakeTools tools;
        if (exitCode >= 0) tools.add(QStringLiteral("xcrun"), QString(), exitCode, stderrText);

        const DevCacheListEntity list = test::awaitValue(source_.findCaches());
        QVERIFY(!cacheNamed(list, QStringLiteral("Unavailable simulator devices")));
        QVERIFY(cacheNamed(list, QStringLiteral("npm")));
        if (exitCode >= 0) QCOMPARE(list.simulatorDevicesError, shown);
        else QVERIFY(list.simulatorDevicesError.startsWith(QStringLiteral("Simulator devices: ")));
    }

    void simctlDevicesFromItsOwnOutput_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("udids");
        QTest::newRow("fixture") << test::readFixture(QStringLiteral("dev_caches/simctl_list_devices_unavailable.json"))
                                 << QStringList{"6F1E3C2A-8B4D-4C1E-9A57-2D3B8E0F4A61",
                                                "A0C4D2B7-3E19-4F6A-8C25-71E9B3D0F5C8"};
        QTest::newRow("available ones left out")
            << R"({"devices":{"r":[{"udid":"6F1E3C2A-8B4D-4C1E-9A57-2D3B8E0F4A61","isAvailable":true}]}})"
            << QStringList{};
        QTest::newRow("a udid that would lead elsewhere")
            << R"({"devices":{"r":[{"udid":"../../../Documents","isAvailable":false}]}})" << QStringList{};
        QTest::newRow("not JSON") << "xcrun: error: unable to find utility" << QStringList{};
        QTest::newRow("wrong shape") << R"({"devices":[1,2]})" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void simctlDevicesFromItsOwnOutput() {
        QFETCH(QString, json);
        QFETCH(QStringList, udids);
        QStringList found;
        for (const SimulatorDeviceModel &device : SimulatorDeviceModel::unavailableFromSimctlJson(json))
            found.append(device.udid);
        QCOMPARE(found, udids);
    }

    void toolActivityFromPgrep_data() {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("activity");
        QTest::newRow("found") << 0 << int(ToolActivity::running);
        QTest::newRow("none") << 1 << int(ToolActivity::idle);
        QTest::newRow("pgrep's own trouble") << 3 << int(ToolActivity::unknown);
        QTest::newRow("no pgrep") << -1 << int(ToolActivity::unknown);
    }
    void toolActivityFromPgrep() {
        QFETCH(int, exitCode);
        QFETCH(int, activity);
        test::FakeTools tools;
        if (exitCode >= 0) tools.add(QStringLiteral("pgrep"), exitCode == 0 ? QStringLiteral("4242\n") : QString(), exitCode);
        const ToolActivity found = test::awaitValue(
            source_.activity({{QStringLiteral("GradleDaemon"), true}, {QStringLiteral("cargo"), false}}));
        QCOMPARE(int(found), activity);
        if (exitCode >= 0) QCOMPARE(tools.calls().front(), QStringLiteral("pgrep [-f] [GradleDaemon]"));
        if (exitCode == 1) QCOMPARE(tools.calls().back(), QStringLiteral("pgrep [-x] [cargo]"));
    }

    void cleanCommandsRunOnlyWhenTheirProgramIsFound_data() {
        QTest::addColumn<QString>("where"); // "path", "standard folder" or "nowhere"
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("on PATH") << "path" << 0 << int(CleanCommandOutcome::Kind::succeeded) << QString();
        QTest::newRow("in a standard folder") << "standard folder" << 0 << int(CleanCommandOutcome::Kind::succeeded)
                                              << QString();
        QTest::newRow("failing") << "path" << 1 << int(CleanCommandOutcome::Kind::failed)
                                 << "npm ERR! code EACCES";
        QTest::newRow("missing") << "nowhere" << 0 << int(CleanCommandOutcome::Kind::notFound) << QString();
    }
    void cleanCommandsRunOnlyWhenTheirProgramIsFound() {
        QFETCH(QString, where);
        QFETCH(int, exitCode);
        QFETCH(int, kind);
        QFETCH(QString, error);
        test::FakeTools tools;
        QTemporaryDir root;
        const QString log = tools.dir() + QStringLiteral("/standard.log");
        if (where == QLatin1String("path"))
            tools.add(QStringLiteral("npm"), QString(), exitCode, exitCode ? QStringLiteral("\nnpm ERR! code EACCES\nmore\n") : QString());
        if (where == QLatin1String("standard folder")) {
            setStandardToolFolderRoot(root.path());
            QDir().mkpath(root.path() + QStringLiteral("/opt/homebrew/bin"));
            const QString npm = root.path() + QStringLiteral("/opt/homebrew/bin/npm");
            QFile script(npm);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\n").arg(log).toUtf8());
            script.close();
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        const CleanCommandOutcome outcome = test::awaitValue(
            source_.runCleanCommand({QStringLiteral("npm"), {QStringLiteral("cache"), QStringLiteral("clean"), QStringLiteral("--force")}, {}}, {}));
        setStandardToolFolderRoot(noStandardFolders_.path());
        QCOMPARE(int(outcome.kind), kind);
        QCOMPARE(outcome.error, error);
        if (where == QLatin1String("path")) QCOMPARE(tools.calls(), QStringList{"npm [cache] [clean] [--force]"});
        else QVERIFY(tools.calls().isEmpty());
        if (where == QLatin1String("standard folder")) {
            QFile written(log);
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll(), QByteArray("cache clean --force\n"));
        }
    }

    // A clean command runs in HOME (a writable place: an app started from Finder sits in the
    // read-only "/") with its own variables added, and a Stop ends it with everything it started.
    void cleanCommandRunsInHomeWithItsVariablesAndStops() {
        test::TempHome home;
        test::FakeTools tools;
        tools.addRecordingScript(QStringLiteral("brew"), {QStringLiteral("HOMEBREW_NO_AUTOREMOVE")});
        const CleanCommandOutcome cleaned = test::awaitValue(source_.runCleanCommand(
            {QStringLiteral("brew"), {QStringLiteral("cleanup")}, {{QStringLiteral("HOMEBREW_NO_AUTOREMOVE"), QStringLiteral("1")}}},
            {}));
        QCOMPARE(int(cleaned.kind), int(CleanCommandOutcome::Kind::succeeded));
        QCOMPARE(tools.calls(), (QStringList{"brew [cleanup]", "brew cwd=" + home.path() + " HOMEBREW_NO_AUTOREMOVE=1"}));

        tools.addHanging(QStringLiteral("npm"));
        CancellationSource stop;
        QCoro::Task<CleanCommandOutcome> running = source_.runCleanCommand({QStringLiteral("npm"), {}, {}}, stop.token());
        QTRY_COMPARE(tools.startedPids(QStringLiteral("npm")).size(), 2);
        stop.cancel();
        const CleanCommandOutcome stopped = test::awaitValue(std::move(running));
        QCOMPARE(int(stopped.kind), int(CleanCommandOutcome::Kind::stopped));
        for (const QString &pid : tools.startedPids(QStringLiteral("npm"))) QTRY_VERIFY(test::processGone(pid));
    }

    void catalogueRowsAreWellFormed() {
        QSet<QString> ids;
        const QStringList groups = devCacheGroups();
        for (const DevCacheDefinition &row : devCacheCatalogue()) {
            QVERIFY2(!ids.contains(row.id), qPrintable(row.id));
            ids.insert(row.id);
            QVERIFY2(groups.contains(row.group), qPrintable(row.name));
            QVERIFY2(!row.cost.isEmpty(), qPrintable(row.name));
            for (const QString &folder : row.folders)
                QVERIFY2(!folder.startsWith(QLatin1Char('/')) && !folder.contains(QLatin1String("..")), qPrintable(folder));
        }
        QCOMPARE(ids.size(), 23);
    }
};

QTEST_GUILESS_MAIN(TestDevCachesDatasource)
#include "test_dev_caches_datasource.moc"
