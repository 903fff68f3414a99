// The developer caches' data source on a fixture HOME with fake tools: which caches are
// present (where their tools say they keep them) and how they are measured, the unavailable
// simulator devices from simctl's own output when Xcode is installed, the process test and
// the tools' clean commands.
#include "core/process/tool_search_path.h"
#include "features/dev_caches/data/datasources/dev_caches_datasource_impl.h"
#include "features/dev_caches/data/models/cache_location_model.h"
#include "features/dev_caches/data/models/simulator_device_model.h"
#include "features/dev_caches/domain/entities/dev_cache_catalogue.h"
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

// 64 bits wide on purpose: 3910 * kMiB is 4,099,932,160, more than an int can hold.
constexpr qint64 kMiB = 1024 * 1024;

// The pointer leads into `list`, so the list must outlive it. Null means that the row is not
// listed, which several tests check for.
const DevCacheEntity *cacheNamed(const DevCacheListEntity &list, const QString &name) {
    for (const DevCacheEntity &cache : list.caches)
        if (cache.name() == name) return &cache;
    return nullptr;
}

// Keeps the list's order, so comparing the names checks the order of the rows as well as their
// presence.
QStringList namesOf(const DevCacheListEntity &list) {
    QStringList names;
    for (const DevCacheEntity &cache : list.caches) names.append(cache.name());
    return names;
}

// Fixed to UTC, so the expected instants don't shift with the time zone of the machine that runs
// the tests.
QDateTime noon(const char *date) {
    return QDateTime(QDate::fromString(QString::fromLatin1(date), Qt::ISODate), QTime(12, 0), Qt::UTC);
}

// Makes one shell word of any text. A single quote can't be escaped inside single quotes, so it
// closes them, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
QString quotedForShell(QString text) {
    text.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// Where a tool says its cache is, for each catalogue row that asks: tool, its arguments, the
// row.
struct Query {
    const char *tool;
    // Separated by single spaces, because the expected call is built by splitting here: "env
    // GOCACHE" must show up as "go [env] [GOCACHE]".
    const char *arguments;
    const char *row;
};
// The position matters: everyToolIsAskedOnceAllAtOnceFromHome numbers its folders by walking this
// table twice, so npm gets cache-1 and brew cache-6. go stands here twice because two rows ask it.
constexpr Query kQueries[] = {
    {"npm", "config get cache", "npm"},      {"yarn", "cache dir", "Yarn"},
    {"pnpm", "store path", "pnpm"},          {"go", "env GOMODCACHE", "Go modules"},
    {"go", "env GOCACHE", "Go build cache"}, {"brew", "--cache", "Homebrew downloads"},
};

} // namespace

// Most tests have the same shape: a TempHome and FakeTools set the scene, findCaches() lists the
// rows, and a row from that list is handed to measure(). The fixtures are locals, so their folders
// and tools last for one test or one data row.
class TestDevCachesDatasource : public QObject {
    Q_OBJECT

    QTemporaryDir noStandardFolders_;
    // Shared by the tests and built before any of their fixtures, yet its results lie in the
    // current test's HOME. It therefore has to look up HOME and the tools at the time of the call,
    // not when constructed.
    DevCachesDatasourceImpl source_;

private slots:
    // Runs once, before the first test. A test that needs its own root, as
    // cleanCommandsRunOnlyWhenTheirProgramIsFound does, has to put this one back.
    void initTestCase() {
        // The machine's own /usr/local/bin (docker, npm) stays out of reach.
        setStandardToolFolderRoot(noStandardFolders_.path());
    }
    // The temporary folder is removed together with this object, so the process-wide root must not
    // go on pointing at it.
    void cleanupTestCase() { setStandardToolFolderRoot({}); }

    void listsThePresentCachesWithTheirEntriesNewestFirst() {
        test::TempHome home;
        test::addMacDevCaches(home);
        test::FakeTools tools;
        test::addMacXcrun(tools);

        const DevCacheListEntity list = test::awaitValue(source_.findCaches());
        // The comparison is exact: a row for a cache that the fixture lacks, or a row out of
        // order, fails here just as a missing one does.
        QCOMPARE(namesOf(list), (QStringList{"Xcode Archives", "iOS DeviceSupport", "watchOS DeviceSupport",
                                             "Simulator caches", "Unavailable simulator devices", "npm", "Yarn",
                                             "Gradle", "Maven", "Cargo", "Go modules"}));
        QCOMPARE(list.simulatorDevicesError, QString());

        // Can be dereferenced without a null check because the comparison of the names above
        // leaves the test on failure.
        const DevCacheEntity *ios = cacheNamed(list, QStringLiteral("iOS DeviceSupport"));
        QStringList versions;
        for (const DevCacheEntry &entry : ios->entries) versions.append(entry.name);
        // The order is part of the check, since entries are expected newest first.
        QCOMPARE(versions, (QStringList{"18.1 (22B83)", "17.5.1 (21F90)", "16.4 (20E247)"}));
        QCOMPARE(ios->entries.front().path, home.path() + "/Library/Developer/Xcode/iOS DeviceSupport/18.1 (22B83)");

        // The bundles inside the date folders, not the date folders.
        const DevCacheEntity *archives = cacheNamed(list, QStringLiteral("Xcode Archives"));
        // Also guards the indexing below: QCOMPARE returns from the test when the size differs.
        QCOMPARE(archives->entries.size(), 2);
        QCOMPARE(archives->entries[0].name, QStringLiteral("MyApp 18-03-2025, 16.40.xcarchive"));
        QCOMPARE(archives->entries[1].path,
                 home.path() + "/Library/Developer/Xcode/Archives/2024-11-02/MyApp 02-11-2024, 10.14.xcarchive");

        const DevCacheEntity *devices = cacheNamed(list, QStringLiteral("Unavailable simulator devices"));
        // This row has no fixed folder. Its paths are made from the UDIDs that simctl reports, one
        // folder below CoreSimulator/Devices for each of the two devices.
        QCOMPARE(devices->paths,
                 (QStringList{home.path() + "/Library/Developer/CoreSimulator/Devices/6F1E3C2A-8B4D-4C1E-9A57-2D3B8E0F4A61",
                              home.path() + "/Library/Developer/CoreSimulator/Devices/A0C4D2B7-3E19-4F6A-8C25-71E9B3D0F5C8"}));
        QVERIFY(cacheNamed(list, QStringLiteral("Gradle"))->paths.size() == 2);
        // FakeTools writes a call down as the tool's name followed by its arguments in brackets,
        // so this checks the split into arguments as well as the words.
        QVERIFY(tools.calls().contains(QStringLiteral("xcrun [simctl] [list] [devices] [unavailable] [-j]")));
    }

    // entryBytes is matched by position with the row's entries, newest first; it stays empty for
    // rows that list no entries.
    void measuresApparentSizesWithEntriesAndNewestChange_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QDateTime>("lastChanged");
        QTest::addColumn<QList<qint64>>("entryBytes");
        // The total covers both bundles, 240 + 400 = 640 MiB, and lastChanged is the newest change
        // found in the cache, not the oldest or that of one entry picked at random.
        QTest::newRow("archives") << "Xcode Archives" << 640 * kMiB << noon("2025-03-18")
                                  << QList<qint64>{240 * kMiB, 400 * kMiB};
        // The sum in brackets is still a plain int, 9540; multiplying by kMiB then widens it to 64
        // bits.
        QTest::newRow("DeviceSupport") << "iOS DeviceSupport" << (3910 + 3480 + 2150) * kMiB << noon("2024-11-20")
                                       << QList<qint64>{3910 * kMiB, 3480 * kMiB, 2150 * kMiB};
        // Gradle keeps its cache in two folders. They are added up to one figure, 2260 + 130 =
        // 2390 MiB, and are not reported as entries.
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
        // Empty and dated before the expected 2024-11-20, the file leaves the row's total and
        // newest change as they are. Were it taken for an entry, a fourth figure would follow the
        // three expected ones.
        home.setModified(QStringLiteral("Library/Developer/Xcode/iOS DeviceSupport/.DS_Store"), noon("2022-01-01"));
        test::FakeTools tools;
        test::addMacXcrun(tools);

        const DevCacheListEntity list = test::awaitValue(source_.findCaches());
        // The cache has to come from findCaches(), which fills in its paths and entries. The fake
        // xcrun above is needed for the same reason: without it the devices row would be missing
        // and the pointer null.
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
        // await() is used here in place of awaitValue() because the error itself is what the test
        // looks at. The token is cancelled before the walk begins, so the outcome doesn't depend
        // on how fast the walk is.
        const auto out = test::await(source_.measure(list.caches.front(), CancellationToken::cancelled()));
        QVERIFY(isCancellation(out.error));
    }

    // `asked` and `listed` are separate because they can differ: with Xcode present and simctl
    // failing, the question is put but no row comes of it, and the reason is kept in
    // simulatorDevicesError.
    void simulatorDevicesAreAskedForOnlyWithXcode_data() {
        QTest::addColumn<QString>("app"); // in the Applications folder; empty: none
        QTest::addColumn<QString>("xcrun"); // "devices", "failing" or "none"
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("error");
        const QString cltError = QStringLiteral("Simulator devices: xcrun: error: unable to find utility \"simctl\", "
                                                "not a developer tool or in PATH");
        // xcrun is there and would fail, so this row shows that without Xcode it isn't run at all
        // and that no error is reported.
        QTest::newRow("Command Line Tools only") << QString() << "failing" << false << false << QString();
        QTest::newRow("Xcode") << "Xcode.app" << "devices" << true << true << QString();
        QTest::newRow("a beta") << "Xcode-beta.app" << "devices" << true << true << QString();
        QTest::newRow("a versioned install") << "Xcode_16.2.app" << "devices" << true << true << QString();
        QTest::newRow("Xcode, simctl failing") << "Xcode.app" << "failing" << true << false << cltError;
        // `asked` is false because no fake exists that could record a call. The error text here is
        // just the beginning to expect, as the rest comes from the system.
        QTest::newRow("Xcode, no xcrun") << "Xcode.app" << "none" << false << false << "Simulator devices: ";
        // The name begins with "Xcode" too, so matching by that prefix alone would wrongly take
        // this application for Xcode.
        QTest::newRow("the Xcodes version manager") << "Xcodes.app" << "devices" << false << false << QString();
    }
    void simulatorDevicesAreAskedForOnlyWithXcode() {
        QFETCH(QString, app);
        QFETCH(QString, xcrun);
        QFETCH(bool, asked);
        QFETCH(bool, listed);
        QFETCH(QString, error);
        test::TempHome home;
        test::addMacDevCaches(home);
        test::FakeTools tools;
        // Xcodes.app gets nothing but a bare bundle folder; the other names go through the fixture
        // that lays out an Xcode.
        if (app == QLatin1String("Xcodes.app")) tools.addApplication(app + QStringLiteral("/Contents/MacOS"));
        else if (!app.isEmpty()) test::addMacXcodeApp(tools, app);
        if (xcrun == QLatin1String("devices"))
            tools.addFromFixture(QStringLiteral("xcrun"), QStringLiteral("dev_caches/simctl_list_devices_unavailable.json"));
        // The message starts with an empty line on purpose: the expected error has the text
        // without it, so the blank line must be skipped.
        if (xcrun == QLatin1String("failing"))
            tools.add(QStringLiteral("xcrun"), QString(), 72,
                      QStringLiteral("\nxcrun: error: unable to find utility \"simctl\", not a developer tool or in PATH\n"));

        const DevCacheListEntity list = test::awaitValue(source_.findCaches());
        // Looks at the recorded calls and not at the result, because a call that was made and
        // failed leaves no row either.
        QCOMPARE(tools.calls().contains(QStringLiteral("xcrun [simctl] [list] [devices] [unavailable] [-j]")), asked);
        QCOMPARE(cacheNamed(list, QStringLiteral("Unavailable simulator devices")) != nullptr, listed);
        // Trouble with the simulator devices must not cost the other rows.
        QVERIFY(cacheNamed(list, QStringLiteral("npm")));
        // No xcrun at all: the reason is the system's, whatever its words.
        if (xcrun == QLatin1String("none")) QVERIFY(list.simulatorDevicesError.startsWith(error) && list.simulatorDevicesError != error);
        else QCOMPARE(list.simulatorDevicesError, error);
    }

    // The rule behind the rows: a usable answer replaces the catalogue's folder, and an unusable
    // one (empty, relative, HOME itself, or from a tool that failed) falls back to it. An absolute
    // answer naming a folder that doesn't exist is usable, so the row disappears.
    void theToolsSayWhereTheirCachesAre_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("answer"); // @HOME@ and @ELSEWHERE@ stand for those folders
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("shown"); // the row's folder; empty: the row is not listed
        // npm names the parent of its cache, so the row's folder is the answer with _cacache
        // added. The other tools' answers are shown without a suffix.
        QTest::newRow("npm, elsewhere") << "npm" << "config get cache" << "npm" << "@ELSEWHERE@/npm-cache\n" << 0
                                        << "@ELSEWHERE@/npm-cache/_cacache";
        QTest::newRow("npm, where the catalogue looks") << "npm" << "config get cache" << "npm" << "@HOME@/.npm\n" << 0
                                                        << "@HOME@/.npm/_cacache";
        // The answer is taken from the last line that isn't blank, and its trailing slash is
        // dropped before _cacache is added.
        QTest::newRow("a notice before the answer")
            << "npm" << "config get cache" << "npm"
            << "npm notice New minor version of npm available!\n@ELSEWHERE@/npm-cache/\n" << 0
            << "@ELSEWHERE@/npm-cache/_cacache";
        QTest::newRow("an empty answer") << "npm" << "config get cache" << "npm" << "\n" << 0 << "@HOME@/.npm/_cacache";
        // The printed folder looks valid, but the exit code 1 makes the whole answer void.
        QTest::newRow("a failing tool") << "npm" << "config get cache" << "npm" << "@ELSEWHERE@/npm-cache\n" << 1
                                        << "@HOME@/.npm/_cacache";
        QTest::newRow("a relative answer") << "npm" << "config get cache" << "npm" << "npm-cache\n" << 0
                                           << "@HOME@/.npm/_cacache";
        // No fallback here, although the fixture does have ~/.npm/_cacache: npm has said that its
        // cache is elsewhere, so showing the old folder would be misleading.
        QTest::newRow("a folder that is not there") << "npm" << "config get cache" << "npm" << "@ELSEWHERE@/gone\n" << 0
                                                    << QString();
        QTest::newRow("Yarn 1's versioned folder") << "yarn" << "cache dir" << "Yarn"
                                                   << "@HOME@/Library/Caches/Yarn/v6\n" << 0
                                                   << "@HOME@/Library/Caches/Yarn/v6";
        QTest::newRow("pnpm's store") << "pnpm" << "store path" << "pnpm" << "@ELSEWHERE@/pnpm-store/v3\n" << 0
                                      << "@ELSEWHERE@/pnpm-store/v3";
        QTest::newRow("Go modules") << "go" << "env GOMODCACHE" << "Go modules" << "@ELSEWHERE@/gomod\n" << 0
                                    << "@ELSEWHERE@/gomod";
        QTest::newRow("Go build cache") << "go" << "env GOCACHE" << "Go build cache" << "@ELSEWHERE@/go-build\n" << 0
                                        << "@ELSEWHERE@/go-build";
        // Taking this answer would make the whole home folder a cache that can be cleaned. It is
        // refused, and the catalogue's Homebrew folder is shown.
        QTest::newRow("HOME itself is never a cache")
            << "brew" << "--cache" << "Homebrew downloads" << "@HOME@\n" << 0 << "@HOME@/Library/Caches/Homebrew";
    }
    void theToolsSayWhereTheirCachesAre() {
        QFETCH(QString, tool);
        QFETCH(QString, arguments);
        QFETCH(QString, row);
        QFETCH(QString, answer);
        QFETCH(int, exitCode);
        QFETCH(QString, shown);
        test::TempHome home;
        test::addMacDevCaches(home);
        // addMacDevCaches() makes no Homebrew, Go build or pnpm cache. With these three in place,
        // the answers from elsewhere compete with an existing default folder, and the refused
        // Homebrew answer has one to fall back to.
        home.writeFile(QStringLiteral("Library/Caches/Homebrew/downloads/node.bottle.tar.gz"), 3 * kMiB);
        home.writeFile(QStringLiteral("Library/Caches/go-build/0a/0a1b-d"), 2 * kMiB);
        home.writeFile(QStringLiteral("Library/pnpm/store/v3/files/00/index.json"), kMiB);
        QTemporaryDir elsewhere;
        // The data rows are written before the temporary folders exist, so they carry placeholders
        // that are filled in here. `text` is a copy because replace() changes it in place.
        const auto resolve = [&](QString text) {
            return text.replace(QStringLiteral("@HOME@"), home.path()).replace(QStringLiteral("@ELSEWHERE@"), elsewhere.path());
        };
        shown = resolve(shown);
        // False for an empty `shown` as well, so nothing is created for "@ELSEWHERE@/gone" and
        // that folder is truly absent.
        const bool answeredElsewhere = shown.startsWith(elsewhere.path());
        if (answeredElsewhere) {
            QDir().mkpath(shown + QStringLiteral("/content"));
            QFile file(shown + QStringLiteral("/content/blob"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Sets the file's length without writing its contents; that is enough because apparent
            // sizes are what gets measured.
            QVERIFY(file.resize(7 * kMiB));
        }
        test::FakeTools tools;
        // printf '%s' adds no newline of its own, so the tool prints exactly what the data row
        // says, and the exit code follows on a line of its own.
        tools.addScriptByArguments(tool, {{arguments, QStringLiteral("printf '%s' ") + quotedForShell(resolve(answer))
                                                          + QStringLiteral("\nexit ") + QString::number(exitCode)}});

        const DevCacheListEntity list = test::awaitValue(source_.findCaches());
        // go is run twice, for GOMODCACHE and GOCACHE, even when the data row is about one of
        // them. The others are run once.
        QCOMPARE(tools.calls().filter(tool + QLatin1Char(' ')).size(), tool == QLatin1String("go") ? 2 : 1);
        const DevCacheEntity *cache = cacheNamed(list, row);
        if (shown.isEmpty()) {
            QVERIFY(!cache);
            return;
        }
        QVERIFY(cache);
        // Exactly one path: the tool's answer takes the place of the catalogue's folder and is not
        // added to it.
        QCOMPARE(cache->paths, QStringList{shown});
        // 7 MiB is the blob alone, which shows that the default folder's content isn't counted
        // along with it.
        if (answeredElsewhere) QCOMPARE(test::awaitValue(source_.measure(*cache, {})).total.bytes, 7 * kMiB);
    }

    // All six asked at once (each waits until every other one has been asked), from HOME, with
    // nothing to read and no download allowed to a package-manager shim; brew from a standard
    // folder, as when the program is started from Finder.
    void everyToolIsAskedOnceAllAtOnceFromHome() {
        test::TempHome home;
        QTemporaryDir elsewhere;
        test::FakeTools tools;
        // `asked` will hold one marker file per running query, which is how the scripts see each
        // other; `record` collects one line from each of them.
        const QString asked = tools.dir() + QStringLiteral("/asked");
        const QString record = tools.dir() + QStringLiteral("/record.txt");
        QVERIFY(QDir().mkpath(asked));
        // Grouped by tool because a tool has one script for all its answers: go's must answer both
        // of its queries.
        QMap<QString, QList<QPair<QString, QString>>> answers;
        int number = 0;
        for (const Query &query : kQueries) {
            const QString folder = elsewhere.path() + QStringLiteral("/cache-") + QString::number(++number);
            // _cacache is made in each of the numbered folders for simplicity, though only npm's
            // row looks for it.
            QVERIFY(QDir().mkpath(folder + QStringLiteral("/_cacache")));
            // The script first records its working directory, the Corepack variable ("unset" if
            // missing) and whether its input is a pipe. Then it drops its marker and counts the
            // markers until there are six, at most 50 times 0.1 s, about 5 s. Tools asked one
            // after another would leave the first waiting with one marker; it would then print no
            // folder and exit with an error, and its row would not show the expected path. The
            // values are filled in by a single arg() call, so a "%" in a path isn't taken for a
            // placeholder.
            const QString body = QStringLiteral(
                "if [ -p /dev/stdin ]; then input=pipe; else input=closed; fi\n"
                "printf '%s\\n' \"$(pwd -P) ${COREPACK_ENABLE_NETWORK-unset} $input\" >> %1\n"
                ": > %2/%3\n"
                "i=0\n"
                "while set -- %2/*; [ $# -lt %4 ] && [ $i -lt 50 ]; do /bin/sleep 0.1; i=$((i + 1)); done\n"
                "[ $# -ge %4 ] && printf '%s\\n' %5")
                .arg(quotedForShell(record), quotedForShell(asked), QString::number(number),
                     QString::number(std::size(kQueries)), quotedForShell(folder));
            answers[QString::fromLatin1(query.tool)].append({QString::fromLatin1(query.arguments), body});
        }
        for (auto it = answers.cbegin(); it != answers.cend(); ++it) tools.addScriptByArguments(it.key(), it.value());
        // Leaves brew out of the fake tools' own folder, so it can be found only by searching the
        // standard folders under the root set in initTestCase.
        tools.moveToStandardFolder(QStringLiteral("brew"), standardToolFolders().at(1));

        const DevCacheListEntity list = test::awaitValue(source_.findCaches());
        // Starts the numbering again, so that the same walk over kQueries yields the folder made
        // for each query.
        number = 0;
        for (const Query &query : kQueries) {
            const QString folder = elsewhere.path() + QStringLiteral("/cache-") + QString::number(++number);
            const DevCacheEntity *cache = cacheNamed(list, QString::fromLatin1(query.row));
            QVERIFY2(cache, query.row);
            // The literal makes this a comparison of the text; two plain char pointers would be
            // compared by address.
            QCOMPARE(cache->paths.front(), query.tool == QByteArrayLiteral("npm") ? folder + QStringLiteral("/_cacache") : folder);
            const QString call = QString::fromLatin1(query.tool) + QStringLiteral(" [")
                                 + QString::fromLatin1(query.arguments).split(QLatin1Char(' ')).join(QStringLiteral("] ["))
                                 + QLatin1Char(']');
            // Counted per argument list, so go's two different questions each have to appear once.
            QCOMPARE(tools.calls().count(call), 1);
        }
        QFile written(record);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(written.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Each script appends one line, so a seventh line would mean a repeated question and a
        // missing one a tool that never ran.
        QCOMPARE(lines.size(), int(std::size(kQueries)));
        // In order: run from HOME, COREPACK_ENABLE_NETWORK set to 0, no pipe as input. The script
        // uses pwd -P, so home.path() must be free of symbolic links to match.
        for (const QString &line : lines) QCOMPARE(line, home.path() + QStringLiteral(" 0 closed"));
    }

    // HOME is /Users/dev in all these rows, and an empty `folder` means that the answer is
    // refused.
    void anAnswerIsAnAbsoluteFolderNeverHoldingHome_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("folder");
        QTest::newRow("npm") << test::readFixture(QStringLiteral("dev_caches/npm_config_get_cache.txt")) << "_cacache"
                             << "/Users/dev/.npm/_cacache";
        QTest::newRow("Yarn") << test::readFixture(QStringLiteral("dev_caches/yarn_cache_dir.txt")) << ""
                              << "/Users/dev/Library/Caches/Yarn/v6";
        QTest::newRow("pnpm") << test::readFixture(QStringLiteral("dev_caches/pnpm_store_path.txt")) << ""
                              << "/Users/dev/Library/pnpm/store/v3";
        QTest::newRow("Go modules") << test::readFixture(QStringLiteral("dev_caches/go_env_gomodcache.txt")) << ""
                                    << "/Users/dev/go/pkg/mod";
        QTest::newRow("Go build") << test::readFixture(QStringLiteral("dev_caches/go_env_gocache.txt")) << ""
                                  << "/Users/dev/Library/Caches/go-build";
        QTest::newRow("Homebrew") << test::readFixture(QStringLiteral("dev_caches/brew_cache.txt")) << ""
                                  << "/Users/dev/Library/Caches/Homebrew";
        // Blank lines after the answer are passed over, and spaces and the carriage return around
        // it are trimmed before the suffix is added.
        QTest::newRow("carriage return and blanks") << "  /Volumes/Fast/npm \r\n\n" << "_cacache"
                                                    << "/Volumes/Fast/npm/_cacache";
        // The last line isn't an absolute path, so the answer is refused. The folder on the line
        // before is not tried instead.
        QTest::newRow("the last line counts") << "/Users/dev/old\nnotice: moved\n" << "" << "";
        QTest::newRow("cleaned") << "/Users/dev//go/./pkg/../pkg/mod/" << "" << "/Users/dev/go/pkg/mod";
        QTest::newRow("relative") << "go/pkg/mod" << "" << "";
        // The tilde is a shell shorthand that nothing expands here, so this counts as a relative
        // path.
        QTest::newRow("a tilde") << "~/go/pkg/mod" << "" << "";
        // Must be caught before the suffix is added, or the result would be a folder named
        // _cacache with no tool behind it.
        QTest::newRow("empty") << "" << "_cacache" << "";
        QTest::newRow("the root") << "/" << "" << "";
        // Cleans to "/", so the check for the root has to come after the path is cleaned.
        QTest::newRow("the root, climbed to") << "/Users/../.." << "" << "";
        QTest::newRow("HOME") << "/Users/dev/" << "" << "";
        // HOME lies inside this folder, so cleaning it would take HOME along.
        QTest::newRow("above HOME") << "/Users" << "" << "";
        // Begins with the same characters as /Users/dev but is another folder, so the comparison
        // has to go by whole path components.
        QTest::newRow("a sibling of HOME") << "/Users/developer" << "" << "/Users/developer";
        // Allowed, unlike plain HOME: what is judged is the folder with its suffix, and
        // /Users/dev/_cacache lies below HOME.
        QTest::newRow("HOME with a suffix") << "/Users/dev" << "_cacache" << "/Users/dev/_cacache";
    }
    void anAnswerIsAnAbsoluteFolderNeverHoldingHome() {
        QFETCH(QString, output);
        QFETCH(QString, suffix);
        QFETCH(QString, folder);
        // Works on text alone with HOME passed in, so these folders need not exist and no fixture
        // is set up.
        QCOMPARE(CacheLocationModel::folderFromAnswer(output, suffix, QStringLiteral("/Users/dev")), folder);
    }

    // Rows whose folder names changed over the years or that came later: one row for both of
    // visionOS's names, its versions from both.
    void newerToolsAndFolderNamesAreListed() {
        test::TempHome home;
        const struct {
            const char *path;
            qint64 size;
            const char *date;
        } files[] = {
            {"Library/Caches/go-build/3f/3f2a-d", 5 * kMiB, "2025-01-10"},
            {"Library/Caches/pnpm/metadata/registry.npmjs.org/react.json", kMiB, "2025-02-01"},
            {".yarn/berry/cache/react-npm-18.2.0-1a2b3c.zip", 2 * kMiB, "2025-02-02"},
            {"Library/Developer/Xcode/visionOS DeviceSupport/2.1 (22N580)/Symbols/dyld", 30 * kMiB, "2024-12-01"},
            {"Library/Developer/Xcode/xrOS DeviceSupport/1.0 (21N305)/Symbols/dyld", 20 * kMiB, "2024-03-01"},
            {"Library/Developer/Xcode/macOS DeviceSupport/14.5 (23F79)/Symbols/dyld", 10 * kMiB, "2024-06-01"},
        };
        // The file is dated after it is written, since writing sets the current time.
        for (const auto &file : files) {
            home.writeFile(QString::fromUtf8(file.path), file.size);
            home.setModified(QString::fromUtf8(file.path), noon(file.date));
        }
        // Creating the files gave the version folders the current time. The two visionOS versions
        // are dated explicitly so that newest first puts 2.1 before 1.0; the macOS row has one
        // version and needs no such date.
        home.setModified(QStringLiteral("Library/Developer/Xcode/visionOS DeviceSupport/2.1 (22N580)"), noon("2024-12-01"));
        home.setModified(QStringLiteral("Library/Developer/Xcode/xrOS DeviceSupport/1.0 (21N305)"), noon("2024-03-01"));
        test::FakeTools tools;

        const DevCacheListEntity list = test::awaitValue(source_.findCaches());
        // Six files make five rows, because the visionOS and xrOS folders share one. The order is
        // the list's own, not that of the files above.
        QCOMPARE(namesOf(list), (QStringList{"visionOS DeviceSupport", "macOS DeviceSupport", "Yarn Berry",
                                             "pnpm metadata", "Go build cache"}));
        const DevCacheEntity *vision = cacheNamed(list, QStringLiteral("visionOS DeviceSupport"));
        QCOMPARE(vision->paths, (QStringList{home.path() + "/Library/Developer/Xcode/visionOS DeviceSupport",
                                             home.path() + "/Library/Developer/Xcode/xrOS DeviceSupport"}));
        QCOMPARE(vision->entries.size(), 2);
        QCOMPARE(vision->entries[0].name, QStringLiteral("2.1 (22N580)"));
        // An entry keeps the path of the folder it was found in, here the one with the older name,
        // although both versions stand in one row.
        QCOMPARE(vision->entries[1].path, home.path() + "/Library/Developer/Xcode/xrOS DeviceSupport/1.0 (21N305)");
        const DevCacheSize size = test::awaitValue(source_.measure(*vision, {}));
        // 30 + 20 = 50 MiB over the two folders; the entry figures stay in the order of
        // vision->entries, so index 1 is version 1.0.
        QCOMPARE(size.total.bytes, 50 * kMiB);
        QCOMPARE(size.entries.size(), 2);
        QCOMPARE(size.entries[1].bytes, 20 * kMiB);
        // No fake go is installed to say where its cache is, so the catalogue's own folder is
        // used.
        QCOMPARE(cacheNamed(list, QStringLiteral("Go build cache"))->paths,
                 QStringList{home.path() + "/Library/Caches/go-build"});
    }

    // Whatever can't be read as a list of unavailable devices yields an empty list and no failure.
    void simctlDevicesFromItsOwnOutput_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("udids");
        QTest::newRow("fixture") << test::readFixture(QStringLiteral("dev_caches/simctl_list_devices_unavailable.json"))
                                 << QStringList{"6F1E3C2A-8B4D-4C1E-9A57-2D3B8E0F4A61",
                                                "A0C4D2B7-3E19-4F6A-8C25-71E9B3D0F5C8"};
        // simctl is asked for unavailable devices already, but isAvailable is checked again, so a
        // device that can still be used is never offered.
        QTest::newRow("available ones left out")
            << R"({"devices":{"r":[{"udid":"6F1E3C2A-8B4D-4C1E-9A57-2D3B8E0F4A61","isAvailable":true}]}})"
            << QStringList{};
        // A UDID becomes the last part of a path below CoreSimulator/Devices, so one with ".." in
        // it would point at some other folder. It is dropped although the device is marked
        // unavailable.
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

    // pgrep exits with 0 when something matched, 1 when nothing did and higher codes on its own
    // errors. -1 is not an exit code here; it tells the test to install no pgrep. The enum travels
    // as an int, which needs no metatype registration.
    void toolActivityFromPgrep_data() {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("activity");
        QTest::newRow("found") << 0 << int(ToolActivity::running);
        QTest::newRow("none") << 1 << int(ToolActivity::idle);
        // An error must not pass for "nothing is running", hence unknown and not idle.
        QTest::newRow("pgrep's own trouble") << 3 << int(ToolActivity::unknown);
        QTest::newRow("no pgrep") << -1 << int(ToolActivity::unknown);
    }
    void toolActivityFromPgrep() {
        QFETCH(int, exitCode);
        QFETCH(int, activity);
        test::FakeTools tools;
        if (exitCode >= 0) tools.add(QStringLiteral("pgrep"), exitCode == 0 ? QStringLiteral("4242\n") : QString(), exitCode);
        // The flag chooses how to match: true looks through whole command lines (pgrep -f), as for
        // GradleDaemon, and false asks for the exact process name (pgrep -x).
        const ToolActivity found = test::awaitValue(
            source_.activity({{QStringLiteral("GradleDaemon"), true}, {QStringLiteral("cargo"), false}}));
        QCOMPARE(int(found), activity);
        if (exitCode >= 0) QCOMPARE(tools.calls().front(), QStringLiteral("pgrep [-f] [GradleDaemon]"));
        // Idle can be concluded only after the last process has been asked for, so with exit code
        // 1 the second call must be there. The other rows leave open whether it is made.
        if (exitCode == 1) QCOMPARE(tools.calls().back(), QStringLiteral("pgrep [-x] [cargo]"));
    }

    // `where` decides how npm can be found. "missing" has the exit code 0, which plays no part, as
    // nothing is run.
    void cleanCommandsRunOnlyWhenTheirProgramIsFound_data() {
        QTest::addColumn<QString>("where"); // "path", "standard folder" or "nowhere"
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("on PATH") << "path" << 0 << int(CleanCommandOutcome::Kind::succeeded) << QString();
        QTest::newRow("in a standard folder") << "standard folder" << 0 << int(CleanCommandOutcome::Kind::succeeded)
                                              << QString();
        // The reported error is the first line of the output that isn't blank: the fake prints an
        // empty line before it and "more" after it.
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
        // This npm is written by hand outside the FakeTools folder, so its call isn't in
        // tools.calls(). It logs its arguments to a file of its own.
        if (where == QLatin1String("standard folder")) {
            setStandardToolFolderRoot(root.path());
            QDir().mkpath(root.path() + QStringLiteral("/opt/homebrew/bin"));
            const QString npm = root.path() + QStringLiteral("/opt/homebrew/bin/npm");
            QFile script(npm);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\n").arg(log).toUtf8());
            script.close();
            // Without the execute permission the file could not be run as a program.
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        const CleanCommandOutcome outcome = test::awaitValue(
            source_.runCleanCommand({QStringLiteral("npm"), {QStringLiteral("cache"), QStringLiteral("clean"), QStringLiteral("--force")}, {}}, {}));
        // Put back before the checks, since a failing QCOMPARE returns at once and would leave
        // later tests with a root whose folder is deleted.
        setStandardToolFolderRoot(noStandardFolders_.path());
        QCOMPARE(int(outcome.kind), kind);
        QCOMPARE(outcome.error, error);
        if (where == QLatin1String("path")) QCOMPARE(tools.calls(), QStringList{"npm [cache] [clean] [--force]"});
        else QVERIFY(tools.calls().isEmpty());
        if (where == QLatin1String("standard folder")) {
            QFile written(log);
            QVERIFY(written.open(QIODevice::ReadOnly));
            // The arguments arrive in order and unchanged, and the single line shows that the
            // command ran once.
            QCOMPARE(written.readAll(), QByteArray("cache clean --force\n"));
        }
    }

    // A clean command runs in HOME (a writable place: an app started from Finder sits in the
    // read-only "/") with its own variables added, and a Stop ends it with everything it started.
    void cleanCommandRunsInHomeWithItsVariablesAndStops() {
        test::TempHome home;
        test::FakeTools tools;
        // Records the working directory and the named variable next to the call, which gives the
        // two lines compared below.
        tools.addRecordingScript(QStringLiteral("brew"), {QStringLiteral("HOMEBREW_NO_AUTOREMOVE")});
        const CleanCommandOutcome cleaned = test::awaitValue(source_.runCleanCommand(
            {QStringLiteral("brew"), {QStringLiteral("cleanup")}, {{QStringLiteral("HOMEBREW_NO_AUTOREMOVE"), QStringLiteral("1")}}},
            {}));
        QCOMPARE(int(cleaned.kind), int(CleanCommandOutcome::Kind::succeeded));
        QCOMPARE(tools.calls(), (QStringList{"brew [cleanup]", "brew cwd=" + home.path() + " HOMEBREW_NO_AUTOREMOVE=1"}));

        tools.addHanging(QStringLiteral("npm"));
        CancellationSource stop;
        // A QCoro task starts running when it is called, so the command is under way while the
        // next line waits. The task is kept in a variable to collect its outcome later.
        QCoro::Task<CleanCommandOutcome> running = source_.runCleanCommand({QStringLiteral("npm"), {}, {}}, stop.token());
        // Waits for two processes, so that the Stop meets a command that has already started
        // another one. Cancelling earlier would not show that both are ended.
        QTRY_COMPARE(tools.startedPids(QStringLiteral("npm")).size(), 2);
        stop.cancel();
        const CleanCommandOutcome stopped = test::awaitValue(std::move(running));
        QCOMPARE(int(stopped.kind), int(CleanCommandOutcome::Kind::stopped));
        // Retried for a while, because a process may take a moment to vanish after it has been
        // ended.
        for (const QString &pid : tools.startedPids(QStringLiteral("npm"))) QTRY_VERIFY(test::processGone(pid));
    }

    // Checks the table itself, without a fixture: a mistake in a new row shows up here by name.
    void catalogueRowsAreWellFormed() {
        QSet<QString> ids;
        const QStringList groups = devCacheGroups();
        for (const DevCacheDefinition &row : devCacheCatalogue()) {
            QVERIFY2(!ids.contains(row.id), qPrintable(row.id));
            ids.insert(row.id);
            QVERIFY2(groups.contains(row.group), qPrintable(row.name));
            QVERIFY2(!row.cost.isEmpty(), qPrintable(row.name));
            // The folders are relative to HOME, so a leading slash or a ".." could lead outside
            // it.
            for (const QString &folder : row.folders)
                QVERIFY2(!folder.startsWith(QLatin1Char('/')) && !folder.contains(QLatin1String("..")), qPrintable(folder));
            // The tool's answer stands for the row's one folder.
            if (!row.location.isEmpty()) QVERIFY2(row.folders.size() == 1, qPrintable(row.name));
        }
        // The exact count makes a lost row visible; adding or removing one means changing this
        // number too.
        QCOMPARE(ids.size(), 27);
    }
};

// Gives the tests an event loop, which the awaited tasks and processes need, without requiring a
// display.
QTEST_GUILESS_MAIN(TestDevCachesDatasource)
#include "test_dev_caches_datasource.moc"
