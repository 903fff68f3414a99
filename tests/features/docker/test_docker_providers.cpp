/*
 * Drives the usage, prune, reset and inventory holders through a ProviderContainer and checks the
 * states they pass through. Command handling runs on the real data source with fake command-line
 * tools in a temporary HOME; refresh order, call counts and graces run on a fake data source whose
 * answer can be held back. A typical test starts a notifier's command, awaits its future and then
 * reads the provider state, because a command that fails is reported there as a result. The fake
 * setup loads the watched holders before it starts recording, so what it records was caused by the
 * command under test.
 */
#include "features/disk/fake_disk_datasource.h"
#include "features/disk/presentation/providers/disk_providers.h"
#include "features/docker/data/datasources/docker_datasource_impl.h"
#include "features/docker/fake_docker_datasource.h"
#include "features/docker/process_start_floor.h"
#include "features/docker/presentation/providers/docker_providers.h"
#include "support/await.h"
#include "support/event_loop_checker.h"
#include "support/fake_tools.h"
#include "support/mac_fixtures.h"
#include "support/no_retries.h"
#include "support/quick_waits.h"
#include "support/temp_home.h"

#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace zazo;
using namespace zazo::test;
using namespace std::chrono_literals;

namespace {

// Relative to HOME. TempHome::mkdir() turns it into the absolute folder from which reset() builds
// the expected lsof arguments.
const QString kData = QStringLiteral("Library/Containers/com.docker.docker/Data/vms/0/data");

// The real data source in a temporary HOME with fake tools; the disk figures from a fake.
struct RealHolders {
    // Members are built in this order, and the container has to come last: its data source takes
    // home.path() and its override takes disk, so both must exist by then. On destruction the
    // container goes first, while HOME and the fake tools are still there.
    TempHome home;
    FakeTools tools;
    std::shared_ptr<FakeDiskDatasource> disk = std::make_shared<FakeDiskDatasource>();
    ProviderContainer container;

    // The default limits suit tests whose commands are expected to finish; tests with a hanging
    // tool pass short ones. The Applications folder handed to the data source also lies under the
    // temporary HOME, so it is not the machine's own.
    explicit RealHolders(DockerCommandLimits limits = {})
        : container({dockerDatasourceProvider.overrideWithValue(
                         std::make_shared<DockerDatasourceImpl>(home.path() + QStringLiteral("/Applications"), limits)),
                     diskDatasourceProvider.overrideWithValue(disk)}) {
        noRetries(container);
        home.mkdir(QStringLiteral(".docker"));
    }
};

// Fakes on both sides, to watch the holders themselves.
struct FakeHolders {
    // Shared with the container, so a test can change the fake's answers and read its counters
    // while the holders use the same object.
    std::shared_ptr<FakeDockerDatasource> docker = std::make_shared<FakeDockerDatasource>();
    std::shared_ptr<FakeDiskDatasource> disk = std::make_shared<FakeDiskDatasource>();
    ProviderContainer container{{dockerDatasourceProvider.overrideWithValue(docker), diskDatasourceProvider.overrideWithValue(disk),
                                 quickWaitsOverride()}};
    QStringList loading; // holders in the order they went to loading
    // Declared after container and loading, so it is destroyed before them: the callbacks use both
    // and must be gone first.
    std::vector<Subscription> subscriptions;

    // The order matters. The usage has to be set before the first read computes it, and the three
    // holders must have finished their first load before record() starts, or that load could end
    // up in the list. Afterwards usageCalls, spaceCalls and deviceCalls stand at 1, which the
    // later counts build on.
    FakeHolders() {
        noRetries(container);
        docker->usage = desktopUsage();
        awaitValue(container.future(dockerUsageProvider));
        awaitValue(container.future(mainDiskSpaceProvider));
        awaitValue(container.future(diskDevicesProvider));
        record(dockerUsageProvider, QStringLiteral("dockerUsage"));
        record(mainDiskSpaceProvider, QStringLiteral("mainDiskSpace"));
        record(diskDevicesProvider, QStringLiteral("diskDevices"));
    }

    // The callback keeps a reference to the provider, so the provider must outlive the
    // subscription; the ones passed here are not locals of the constructor. The name is copied. A
    // change that is not to loading, such as the arrival of the new value, adds nothing.
    template<typename P>
    void record(const P &provider, const QString &name) {
        subscriptions.push_back(container.listen(provider, [this, &provider, name] {
            if (container.read(provider).isLoading()) loading << name;
        }));
    }
};

// Comparing the whole list checks the order and also that no holder went to loading twice.
const QStringList kAfterFreeing{QStringLiteral("dockerUsage"), QStringLiteral("mainDiskSpace"), QStringLiteral("diskDevices")};

} // namespace

// Methods ending in _data fill the rows for the test of the same name, which QtTest then runs once
// per row. Each test builds its own holders, so no provider state passes from one row or test to
// the next.
class TestDockerProviders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What the prune freed; a prune that did not run to its end tells why instead.
    void prune_data() {
        QTest::addColumn<QString>("docker"); // "hangs", "missing", or the exit code
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("errors");
        QTest::addColumn<qint64>("freed");
        QTest::addColumn<QString>("failure"); // empty: none
        const QString fixture = readFixture(QStringLiteral("docker/system_prune.txt"));
        // Docker's GB is decimal: 1.234 × 1000³ = 1234000000 bytes.
        QTest::newRow("reclaimed 1.234GB") << "0" << fixture << QString() << qint64(1234000000) << QString();
        QTest::newRow("nothing to reclaim") << "0" << QStringLiteral("Total reclaimed space: 0B\n") << QString() << qint64(0)
                                            << QString();
        // A prune that succeeds without printing a total counts as 0 bytes freed, not as a
        // failure.
        QTest::newRow("no total line") << "0" << QStringLiteral("Deleted Containers:\nabc\n") << QString() << qint64(0)
                                       << QString();
        // The label must be found whatever its case, without a space after the colon and without a
        // final newline. GiB is binary, so 2.5 × 1024³ = 2684354560.
        QTest::newRow("other case, IEC unit") << "0" << QStringLiteral("total RECLAIMED space:2.5 GiB") << QString()
                                              << qint64(2684354560) << QString();
        // With exit code 1 the text on stderr becomes the failure. It is compared from its first
        // character, so the leading newline has to be gone.
        QTest::newRow("another prune runs")
            << "1" << QString() << QStringLiteral("\nError response from daemon: a prune operation is already running\n")
            << qint64(0) << QStringLiteral("Error response from daemon: a prune operation is already running");
        // The 0.3 s comes from the 300 ms limit that prune() sets for this row; the two must
        // change together.
        QTest::newRow("engine hangs") << "hangs" << QString() << QString() << qint64(0)
                                      << QStringLiteral("docker não respondeu em 0.3 s");
        // Only the prefix is fixed here; prune() compares with startsWith(), so the rest of the
        // message is left open.
        QTest::newRow("no client") << "missing" << QString() << QString() << qint64(0) << QStringLiteral("docker: ");
    }
    // Runs one prune per row and reads the outcome from the state. Whatever the command did, the
    // run has to end with running off and a result present.
    void prune() {
        QFETCH(QString, docker);
        QFETCH(QString, output);
        QFETCH(QString, errors);
        QFETCH(qint64, freed);
        QFETCH(QString, failure);
        // Only the hanging engine meets the short limit: a busy machine may take longer than
        // that just to start the fake.
        DockerCommandLimits limits;
        if (docker == QLatin1String("hangs")) limits.prune = 300ms;
        RealHolders holders(limits);
        // For "missing" no fake is added at all. Exit codes travel as text in the same column as
        // the two special words, hence toInt().
        if (docker == QLatin1String("hangs")) holders.tools.addHanging(QStringLiteral("docker"));
        else if (docker != QLatin1String("missing")) holders.tools.add(QStringLiteral("docker"), output, docker.toInt(), errors);
        QVERIFY(!awaitVoid(holders.container.notifier(dockerPruneProvider).run()));
        const DockerPruneState state = holders.container.read(dockerPruneProvider);
        QVERIFY(!state.running);
        QVERIFY(state.result);
        QCOMPARE(state.result->freedBytes, freed);
        // Compares presence in both directions, so a row that expects no failure also catches an
        // unexpected message.
        QCOMPARE(state.result->failure.has_value(), !failure.isEmpty());
        if (state.result->failure) QVERIFY2(state.result->failure->startsWith(failure), qPrintable(*state.result->failure));
        // Without a client there is no fake to write the log. Otherwise the log shows each
        // argument in brackets; -f makes docker skip its confirmation question, which nobody could
        // answer here.
        if (docker != QLatin1String("missing"))
            QCOMPARE(holders.tools.calls(), QStringList{QStringLiteral("docker [system] [prune] [-f]")});
    }

    // A second press while the prune runs starts nothing: one prune in the calls log.
    void pruneRunsOnceAtATime() {
        RealHolders holders;
        // The sleep keeps the first prune alive long enough for the second run() to meet it. The
        // script names its tools by absolute path, so it works whatever PATH holds.
        holders.tools.addScript(QStringLiteral("docker"),
                                QStringLiteral("/bin/sleep 0.3\n/bin/cat '%1'").arg(QStringLiteral(ZAZO_FIXTURES_DIR "/docker/system_prune.txt")));
        DockerPruneNotifier &notifier = holders.container.notifier(dockerPruneProvider);
        auto first = notifier.run();
        // Compared before any waiting: run() has to set running before it hands back its future,
        // with no turn of the event loop in between.
        QCOMPARE(notifier.state(), (DockerPruneState{true, std::nullopt}));
        // The surplus run ends without an error of its own, and the first one must still deliver
        // its full result afterwards.
        QVERIFY(!awaitVoid(notifier.run()));
        QVERIFY(!awaitVoid(std::move(first)));
        QCOMPARE(notifier.state(), (DockerPruneState{false, DockerPruneResult{1234000000, std::nullopt}}));
        QCOMPARE(holders.tools.calls().filter(QStringLiteral("docker")), QStringList{QStringLiteral("docker [system] [prune] [-f]")});
    }

    // After every prune and every reset, whatever its result: the measurement, then the
    // disk figures, go to loading and compute again.
    void freeingSpaceRefreshesInOrder() {
        FakeHolders f;
        // The fake keeps its answer back until release(), which leaves a moment to check that the
        // prune is running and that no holder has refreshed yet.
        f.docker->hold = true;
        auto prune = f.container.notifier(dockerPruneProvider).run();
        QCOMPARE(f.container.read(dockerPruneProvider), (DockerPruneState{true, std::nullopt}));
        QVERIFY(f.loading.isEmpty());
        f.docker->release();
        QVERIFY(!awaitVoid(std::move(prune)));
        // Compared without polling: all three holders must have gone to loading by the time run()
        // finishes. Their new values may arrive later, which is why the call counts at the end are
        // polled.
        QCOMPARE(f.loading, kAfterFreeing);
        QCOMPARE(f.container.read(dockerPruneProvider), (DockerPruneState{false, DockerPruneResult{}}));

        // Cleared so that the reset's refreshes are compared alone, not added to those of the
        // prune.
        f.loading.clear();
        f.docker->resetResult = DockerResetResult::failed;
        QVERIFY(!awaitVoid(f.container.notifier(dockerResetProvider).run()));
        QCOMPARE(f.loading, kAfterFreeing);
        QCOMPARE(f.container.read(dockerResetProvider), (DockerResetState{false, DockerResetResult::failed}));
        // Three calls each: the first load in the FakeHolders constructor, the refresh after the
        // prune and the one after the reset.
        QTRY_COMPARE(f.docker->usageCalls, 3);
        QTRY_COMPARE(f.disk->spaceCalls, 3);
        QTRY_COMPARE(f.disk->deviceCalls, 3);
    }

    // The second run is awaited while the first is still held back, before release(), so it has to
    // finish on its own rather than wait for the first. One reset call in total shows that it
    // started nothing. The notFound at the end is the fake's own answer, which this test leaves
    // unset.
    void resetOnceAtATime() {
        FakeHolders f;
        f.docker->hold = true;
        DockerResetNotifier &notifier = f.container.notifier(dockerResetProvider);
        auto first = notifier.run();
        QCOMPARE(notifier.state(), (DockerResetState{true, std::nullopt}));
        QVERIFY(!awaitVoid(notifier.run()));
        f.docker->release();
        QVERIFY(!awaitVoid(std::move(first)));
        QCOMPARE(f.docker->resetCalls, 1);
        QCOMPARE(notifier.state(), (DockerResetState{false, DockerResetResult::notFound}));
    }

    // The lsofCalls column shows how far a reset got: 0 when it was refused earlier or found no
    // image, 1 when the first image already stopped it, 3 when all three images were asked about
    // and cleared. In the rows that refuse or cannot tell, all images must remain, so one doubtful
    // image protects the others too.
    void reset_data() {
        QTest::addColumn<QStringList>("images");    // under the data folder; "link" makes Docker.raw a link
        QTest::addColumn<bool>("desktopRunning");   // pgrep finds com.docker.backend
        QTest::addColumn<QString>("engine");        // how `docker system df` behaves
        QTest::addColumn<QString>("lsof");          // who holds the images open: "nobody", "a VM", or how lsof fails
        QTest::addColumn<int>("lsofCalls");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("remaining"); // under HOME afterwards
        QTest::addColumn<QString>("detail");        // how a failed check starts; the folder as FOLDER
        // The order counts: lsof has to be asked about the first name first, and reset() collects
        // the files left over in this same order.
        const QStringList all{QStringLiteral("Docker.raw"), QStringLiteral("Docker.qcow2"), QStringLiteral("diffdisk")};
        const QString nobody = QStringLiteral("nobody");
        const QString refused = QStringLiteral("DockerResetOutcome.dockerRunning");
        const QString success = QStringLiteral("DockerResetOutcome.success");
        const QString checkFailed = QStringLiteral("DockerResetOutcome.checkFailed");
        QTest::newRow("Docker Desktop runs") << all << true << QStringLiteral("stopped") << nobody << 0 << refused << all << QString();
        QTest::newRow("an engine answers") << all << false << QStringLiteral("answers") << nobody << 0 << refused << all << QString();
        // An engine that does not answer in time is treated as running, so nothing is deleted.
        QTest::newRow("the engine check hangs") << all << false << QStringLiteral("hangs") << nobody << 0 << refused << all
                                                << QString();
        QTest::newRow("no image") << QStringList() << false << QStringLiteral("stopped") << nobody << 0
                                  << QStringLiteral("DockerResetOutcome.notFound") << QStringList() << QString();
        QTest::newRow("every image goes") << all << false << QStringLiteral("stopped") << nobody << 3 << success << QStringList()
                                          << QString();
        // A missing client does not block the reset; the image goes once lsof finds nobody holding
        // it.
        QTest::newRow("no client at all") << QStringList{QStringLiteral("Docker.qcow2")} << false << QStringLiteral("missing")
                                          << nobody << 1 << success << QStringList() << QString();
        // Docker.raw is a link to a file beside the data folder. The link is removed and its
        // target has to stay.
        QTest::newRow("a link goes as a link") << QStringList{QStringLiteral("link")} << false << QStringLiteral("stopped")
                                               << nobody << 1 << success << QStringList{QStringLiteral("../target.raw")}
                                               << QString();
        // Whatever runs the VM holds its disk; only lsof's clear "nobody" lets the reset go on.
        // Holders listed mean in use; a check that could not tell says why instead.
        QTest::newRow("a VM holds the image") << all << false << QStringLiteral("stopped") << QStringLiteral("a VM") << 1
                                              << refused << all << QString();
        QTest::newRow("no client, a VM holds the image") << all << false << QStringLiteral("missing") << QStringLiteral("a VM")
                                                         << 1 << refused << all << QString();
        // Zero calls because a removed fake cannot write to the log; the detail starting with
        // "lsof: " shows that the check was attempted all the same.
        QTest::newRow("lsof missing") << all << false << QStringLiteral("missing") << QStringLiteral("missing") << 0
                                      << checkFailed << all << QStringLiteral("lsof: ");
        QTest::newRow("lsof hangs") << all << false << QStringLiteral("stopped") << QStringLiteral("hangs") << 1 << checkFailed
                                    << all << QStringLiteral("lsof não respondeu em 0.3 s");
        QTest::newRow("lsof status error") << all << false << QStringLiteral("stopped") << QStringLiteral("status error")
                                           << 1 << checkFailed << all
                                           << QStringLiteral("lsof: status error on FOLDER/Docker.raw: Permission denied");
        // The warning concerns another volume, yet it stops the reset, since lsof's answer may
        // then be incomplete. The expected detail covers the first line alone and leaves open what
        // follows it.
        QTest::newRow("lsof warns of a stale share") << all << false << QStringLiteral("stopped") << QStringLiteral("warning")
                                                     << 1 << checkFailed << all
                                                     << QStringLiteral("lsof: WARNING: can't stat() smbfs file system "
                                                                       "/Volumes/share");
    }
    // Lays out the images and tools of the row, runs one reset and checks the result, the files
    // left and the calls made. A success frees 2048 × 1024 = 2097152 bytes, with one image as with
    // three; the other outcomes free 0.
    void reset() {
        QFETCH(QStringList, images);
        QFETCH(bool, desktopRunning);
        QFETCH(QString, engine);
        QFETCH(QString, lsof);
        QFETCH(int, lsofCalls);
        QFETCH(QString, outcome);
        QFETCH(QStringList, remaining);
        QFETCH(QString, detail);
        DockerCommandLimits limits;
        // Short limits keep the hanging rows quick, though they hold for the other rows as well.
        // The 300 ms for openFiles is the 0.3 s in the detail expected from a hanging lsof.
        limits.summary = 300ms;
        limits.openFiles = 300ms;
        RealHolders holders(limits);
        const QString folder = holders.home.mkdir(kData);
        for (const QString &image : images) {
            if (image == QLatin1String("link")) {
                // The target lies one level above the data folder, so only the link itself is
                // among the images.
                holders.home.writeFile(kData + QStringLiteral("/../target.raw"), 100);
                holders.home.symlink(folder + QStringLiteral("/../target.raw"), kData + QStringLiteral("/Docker.raw"));
            } else {
                // The 100 bytes have no bearing on the freed figure, which comes from the fake du.
                holders.home.writeFile(kData + QLatin1Char('/') + image, 100);
            }
        }
        // Has to come before the lines below, which replace or remove single tools. The values
        // "stopped" and "nobody" have no branch of their own: they are what this setup gives.
        addMacDocker(holders.tools, desktopRunning);
        if (engine == QLatin1String("answers")) holders.tools.addFromFixture(QStringLiteral("docker"), QStringLiteral("docker/system_df.ndjson"));
        if (engine == QLatin1String("hangs")) holders.tools.addHanging(QStringLiteral("docker"));
        if (engine == QLatin1String("missing")) holders.tools.remove(QStringLiteral("docker"));
        // With -t lsof prints bare process ids, so one number means one holder.
        if (lsof == QLatin1String("a VM")) holders.tools.add(QStringLiteral("lsof"), QStringLiteral("4127\n"));
        if (lsof == QLatin1String("missing")) holders.tools.remove(QStringLiteral("lsof"));
        if (lsof == QLatin1String("hangs")) holders.tools.addHanging(QStringLiteral("lsof"));
        // lsof also exits with 1 when it simply finds no holder, so the status alone cannot
        // separate the two cases; the text on stderr does.
        if (lsof == QLatin1String("status error"))
            holders.tools.add(QStringLiteral("lsof"), QString(), 1,
                              QStringLiteral("lsof: status error on %1/Docker.raw: Permission denied\n").arg(folder));
        if (lsof == QLatin1String("warning"))
            holders.tools.add(QStringLiteral("lsof"), QString(), 1,
                              QStringLiteral("lsof: WARNING: can't stat() smbfs file system /Volumes/share\n"
                                             "      Output information may be incomplete.\n"));

        QVERIFY(!awaitVoid(holders.container.notifier(dockerResetProvider).run()));
        const DockerResetState state = holders.container.read(dockerResetProvider);
        QVERIFY(!state.running);
        QVERIFY(state.result);
        QCOMPARE(toString(state.result->outcome), outcome);
        // The temporary folder is not known when the rows are built, so its path is filled in
        // here.
        detail.replace(QStringLiteral("FOLDER"), folder);
        // An empty expectation demands an empty detail. startsWith() alone would accept any text,
        // because every string starts with the empty one.
        QVERIFY2(detail.isEmpty() ? state.result->detail.isEmpty() : state.result->detail.startsWith(detail),
                 qPrintable(state.result->detail));
        // The fake du says 2048 blocks: what the image occupies, measured before it went.
        QCOMPARE(state.result->freedBytes, outcome == QLatin1String("DockerResetOutcome.success") ? 2097152 : 0);
        QStringList left;
        for (const QString &name : QStringList{QStringLiteral("Docker.raw"), QStringLiteral("Docker.qcow2"), QStringLiteral("diffdisk"), QStringLiteral("../target.raw")}) {
            // exists() follows a link and is false once the target is gone, so isSymLink() is
            // needed to notice a link that was left behind.
            if (QFileInfo::exists(folder + QLatin1Char('/') + name) || QFileInfo(folder + QLatin1Char('/') + name).isSymLink()) left << name;
        }
        QCOMPARE(left, remaining);
        const QStringList asked = holders.tools.calls().filter(QRegularExpression(QStringLiteral("^lsof ")));
        QCOMPARE(asked.size(), lsofCalls);
        // The count is tested first because the row without images has an empty list, on which
        // first() must not be called. The link row is left out of this path check.
        if (lsofCalls > 0 && images.first() != QLatin1String("link"))
            QCOMPARE(asked.first(), QStringLiteral("lsof [-t] [--] [%1/%2]").arg(folder, images.first()));
        // A tool stopped at its time limit must not live on after the reset. Its end may come
        // slightly later, hence the polling.
        for (const QString &tool : {QStringLiteral("docker"), QStringLiteral("lsof")})
            for (const QString &pid : holders.tools.startedPids(tool)) QTRY_VERIFY2(processGone(pid), qPrintable(pid));
    }

    // A sparse image of 64 GiB with 20 MiB written, measured by the system's own du: the
    // reset frees what is occupied, not the nominal length, and the loop keeps turning.
    void resetFreesWhatTheImageOccupies() {
        RealHolders holders;
        // 64 × 2³⁰ = 68719476736 bytes, too much for an int, so the shift is done in qint64.
        const QString image = holders.home.writeFile(kData + QStringLiteral("/Docker.raw"), qint64(64) << 30);
        {
            const int fd = ::open(QFile::encodeName(image).constData(), O_WRONLY);
            QVERIFY(fd >= 0);
            const QByteArray chunk(1 << 20, 'x');
            // Chunk i starts at i × 7 GiB / 20, so the twenty pieces of 1 MiB lie about 0.35 GiB
            // apart, the last at 6.65 GiB, with holes between them. off_t(i) stands first so that
            // the whole product is computed in off_t and not in int.
            for (int i = 0; i < 20; ++i) QCOMPARE(::pwrite(fd, chunk.constData(), chunk.size(), off_t(i) * 7 * (1 << 30) / 20), chunk.size());
            ::close(fd);
        }
        addMacDocker(holders.tools, false);
        // Put in after addMacDocker() so that the real du answers for this image. "$@" passes the
        // arguments on unchanged, even a path with spaces.
        holders.tools.addScript(QStringLiteral("du"), QStringLiteral("exec /usr/bin/du \"$@\""));
        // Measured before the checker starts. Launching processes stalls the loop for a time that
        // depends on the machine, and allowedGapMs() works from that figure instead of a fixed
        // one.
        const qint64 floor = processStartGapMs(holders.tools);
        EventLoopChecker checker;
        QVERIFY(!awaitVoid(holders.container.notifier(dockerResetProvider).run()));
        checker.stop();
        const DockerResetState state = holders.container.read(dockerResetProvider);
        QCOMPARE(toString(state.result->outcome), toString(DockerResetOutcome::success));
        // Most chunks start off a block boundary and touch one block more than 1 MiB needs, so the
        // figure is checked as a range: from 20971520 to below 22020096 bytes.
        QVERIFY2(state.result->freedBytes >= qint64(20) << 20 && state.result->freedBytes < qint64(21) << 20,
                 qPrintable(QString::number(state.result->freedBytes)));
        QVERIFY(!QFileInfo::exists(image));
        qInfo("longest gap %lld ms; starting processes alone: %lld ms", checker.longestGapMs(), floor);
        QVERIFY2(checker.longestGapMs() <= allowedGapMs(floor), qPrintable(QString::number(checker.longestGapMs())));
    }

    // Quitting or starting Docker Desktop leaves the reset state alone and measures again
    // only after that command's grace.
    void commandRemeasuresAfterItsGrace_data() {
        QTest::addColumn<bool>("start");
        QTest::addColumn<qint64>("graceMs");
        // Taken from quickWaits(), the short waits that FakeHolders installs, so the expectation
        // follows any change to them.
        QTest::newRow("quit") << false << qint64(quickWaits().dockerQuitGrace.count());
        QTest::newRow("start") << true << qint64(quickWaits().dockerStartGrace.count());
    }
    void commandRemeasuresAfterItsGrace() {
        QFETCH(bool, start);
        QFETCH(qint64, graceMs);
        FakeHolders f;
        DockerResetNotifier &notifier = f.container.notifier(dockerResetProvider);
        QElapsedTimer sinceCommand;
        // Started before the command, so the elapsed time cannot come out shorter than the grace
        // it contains.
        sinceCommand.start();
        auto command = start ? notifier.openDockerApp() : notifier.quitDockerApp();
        // Checked before awaiting: the command goes out at once, while the usage has still been
        // measured just the one time, by the constructor.
        QCOMPARE(f.docker->quitCalls, start ? 0 : 1);
        QCOMPARE(f.docker->openCalls, start ? 1 : 0);
        QCOMPARE(f.docker->usageCalls, 1);
        QVERIFY(f.loading.isEmpty());
        QVERIFY(!awaitVoid(std::move(command)));
        QVERIFY2(sinceCommand.elapsed() >= graceMs, qPrintable(QString::number(sinceCommand.elapsed())));
        // Unlike a prune or a reset, this refreshes the measurement alone; the disk figures do not
        // go to loading.
        QCOMPARE(f.loading, QStringList{QStringLiteral("dockerUsage")});
        QTRY_COMPARE(f.docker->usageCalls, 2);
        QCOMPARE(f.container.read(dockerResetProvider), DockerResetState{});
    }

    // Through the holders: the usage and inventory come from the use cases, and the
    // inventory is released once nobody watches it.
    void usageAndInventoryHolders() {
        FakeHolders f;
        // The constructor has already awaited the usage, so read() finds a value here without
        // waiting.
        QCOMPARE(f.container.read(dockerUsageProvider).value(), static_cast<const DockerUsageEntity &>(desktopUsage()));
        f.docker->inventory.buildCacheBytes = 5;
        {
            // The subscription keeps the holder in the container while its future is awaited;
            // leaving the block ends it.
            auto watching = f.container.listen(dockerInventoryProvider, [] {});
            QCOMPARE(awaitValue(f.container.future(dockerInventoryProvider)).buildCacheBytes, qint64(5));
        }
        // The release may come a little after the subscription ends, so it is polled. It has to be
        // over before the next part, or the old 5 could be served again.
        QTRY_VERIFY(!f.container.contains(dockerInventoryProvider));
        // A changed figure tells a fresh computation from a kept one: the new watcher must get 7,
        // and the inventory is asked for twice in total.
        f.docker->inventory.buildCacheBytes = 7;
        auto watching = f.container.listen(dockerInventoryProvider, [] {});
        QCOMPARE(awaitValue(f.container.future(dockerInventoryProvider)).buildCacheBytes, qint64(7));
        QCOMPARE(f.docker->inventoryCalls, 2);
    }
};

// The holders need an event loop but no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestDockerProviders)
#include "test_docker_providers.moc"
