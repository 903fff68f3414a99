/*
 * Runs batch deletions of simulator runtimes and checks the report, the tool calls and what
 * listeners are told. Calls go through a ProviderContainer to a scripted xcrun, or to the fake
 * data source where a deletion has to throw. Tests that look at events load the holders and set
 * the selection first and attach the EventLog after, so that just the run's own effects are
 * recorded. The order of those events is checked too: progress ends, the selection empties, then
 * the holders reload.
 */
#include "core/state/consumer.h"
#include "fake_simulator_datasource.h"
#include "features/disk/presentation/providers/disk_providers.h"
#include "features/simulators/presentation/providers/selected_simulator_runtimes_notifier.h"
#include "features/simulators/presentation/providers/simulator_providers.h"
#include "support/await.h"
#include "support/fake_tools.h"
#include "support/mac_fixtures.h"

#include <QTest>

#include <memory>

using namespace zazo;
using namespace zazo::test;

namespace {

// The build is "B" plus the identifier, so each display name can be traced to its runtime: "A" on
// iphonesimulator with 17.0 shows as "iOS 17.0 (BA)".
SimulatorRuntimeEntity runtime(const QString &id, const QString &platform, const QString &version) {
    SimulatorRuntimeEntity r;
    r.identifier = id;
    r.platformIdentifier = platform;
    r.version = version;
    r.build = QStringLiteral("B") + id;
    return r;
}

// The order matters: "B" comes second, and it is the one that the script and throwingDeletes make
// fail. Three platforms give three different names in the progress texts.
const SimulatorRuntimeList kThree{runtime(QStringLiteral("A"), QStringLiteral("iphonesimulator"), QStringLiteral("17.0")),
                                  runtime(QStringLiteral("B"), QStringLiteral("watchsimulator"), QStringLiteral("10.0")),
                                  runtime(QStringLiteral("C"), QStringLiteral("appletvsimulator"), QStringLiteral("17.2"))};

QString progressText(const BatchProgressState &state) {
    // A state that is not running has to equal a default one. If a run ended with a total or a
    // name left over, this gives "bad idle" and the comparison with "idle" fails.
    if (!state.isRunning) return state == BatchProgressState{} ? QStringLiteral("idle") : QStringLiteral("bad idle");
    // The name goes in last, so a percent sign followed by a digit in it could not be taken for a
    // placeholder by a later arg().
    return QStringLiteral("%1/%2 %3").arg(state.position()).arg(state.total).arg(state.currentName);
}

// What the container's listeners are told, in order: the run's end (progress back to idle,
// selection emptied) and each holder thrown away for a reload.
struct EventLog {
    // The callbacks hold this log's address and a reference to the container, so the log must stay
    // where it was built and the container must outlive it.
    explicit EventLog(ProviderContainer &container) {
        // Steps of a running batch add nothing; a line appears when a notification finds the
        // progress no longer running.
        subscriptions.push_back(container.listen(simulatorDeleteProgressProvider, [this, &container] {
            if (!container.read(simulatorDeleteProgressProvider).isRunning) events << QStringLiteral("progress idle");
        }));
        subscriptions.push_back(container.listen(selectedSimulatorRuntimesProvider, [this, &container] {
            events << QStringLiteral("selection %1").arg(container.read(selectedSimulatorRuntimesProvider).size());
        }));
        // A notification that finds the holder settled is passed over, so a reload is logged by
        // its start and not by its result. The two disk holders below follow the same rule.
        subscriptions.push_back(container.listen(simulatorRuntimesProvider, [this, &container] {
            if (container.read(simulatorRuntimesProvider).isRefreshing()) events << QStringLiteral("runtimes reload");
        }));
        subscriptions.push_back(container.listen(mainDiskSpaceProvider, [this, &container] {
            if (container.read(mainDiskSpaceProvider).isRefreshing()) events << QStringLiteral("main disk reload");
        }));
        subscriptions.push_back(container.listen(diskDevicesProvider, [this, &container] {
            if (container.read(diskDevicesProvider).isRefreshing()) events << QStringLiteral("devices reload");
        }));
    }
    QStringList events;
    // Declared after events and so destroyed before it, since the callbacks append to that list.
    std::vector<Subscription> subscriptions;
};

// The progress as a page sees it: redrawn once per turn of the event loop.
struct ProgressWatcher {
    // The first render is there for the watch it makes on the progress; its "idle" text is then
    // dropped, so that seen starts with the first step of the run.
    explicit ProgressWatcher(ProviderContainer &container)
        : consumer(new Consumer(&owner, container, [this] { render(); })) {
        render();
        seen.clear();
    }
    // Repeated texts are kept, so a redraw without a change would show up as a duplicate in seen.
    void render() { seen << progressText(consumer->watch(simulatorDeleteProgressProvider)); }

    // Must stay ahead of consumer, which is built with its address.
    QObject owner;
    Consumer *consumer;
    QStringList seen;
};

// Loads every holder a run invalidates, so that each invalidation is visible.
void loadAll(ProviderContainer &container) {
    // A failing check marks the test as failed and leaves this function, but the caller still goes
    // on to its next line.
    QVERIFY(!await(container.future(simulatorRuntimesProvider)).error);
    QVERIFY(!await(container.future(mainDiskSpaceProvider)).error);
    QVERIFY(!await(container.future(diskDevicesProvider)).error);
}

} // namespace

// Where a test uses FakeTools, it is created before the container, so the container is destroyed
// first and the scripts are still there while it goes.
class TestSimulatorActions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void selectionEdits() {
        ProviderContainer container;
        auto &selection = container.notifier(selectedSimulatorRuntimesProvider);
        selection.toggle(QStringLiteral("A"));
        selection.toggle(QStringLiteral("B"));
        QCOMPARE(container.read(selectedSimulatorRuntimesProvider), (QSet<QString>{"A", "B"}));
        selection.toggle(QStringLiteral("A"));
        selection.toggle(QStringLiteral("B"));
        QVERIFY(container.read(selectedSimulatorRuntimesProvider).isEmpty());

        selection.toggle(QStringLiteral("old"));
        // Selecting replaces what was there instead of adding to it: "old" is gone, and the
        // repeated "X" counts once.
        selection.selectAll({QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("X")});
        QCOMPARE(container.read(selectedSimulatorRuntimesProvider), (QSet<QString>{"X", "Y"}));
        selection.selectAll({});
        QVERIFY(container.read(selectedSimulatorRuntimesProvider).isEmpty());
        selection.toggle(QStringLiteral("Z"));
        selection.clear();
        QVERIFY(container.read(selectedSimulatorRuntimesProvider).isEmpty());
    }

    // The second removal fails (the tool exits 1, or the use case throws): the run goes on,
    // ends as always, and reports the failure with what the tool said.
    void runOfThreeWithSecondFailing_data() {
        // The first row runs the real data source against the script; the second swaps in the
        // fake, whose deletion of "B" throws instead of returning a refusal.
        QTest::addColumn<bool>("throwing");
        QTest::addColumn<QString>("reported");
        QTest::newRow("xcrun exits 1") << false << QStringLiteral("Falha ao remover 1 de 3 runtime(s): error: busy");
        QTest::newRow("use case throws") << true << QStringLiteral("Falha ao remover 1 de 3 runtime(s): Exception: boom");
    }
    void runOfThreeWithSecondFailing() {
        QFETCH(bool, throwing);
        QFETCH(QString, reported);
        FakeTools tools;
        addMacDf(tools);
        // In "xcrun simctl runtime delete B" the verb is $3 and the identifier $4. Listing prints
        // an empty object, which lets loadAll pass. The error text starts with a blank line, which
        // must not end up in the report. The closing exit 0 turns "A" and "C" into successes,
        // although the comparison with B came out false for them.
        tools.addScript(QStringLiteral("xcrun"), QStringLiteral("case \"$3\" in\n"
                                                                "list) printf '{}' ;;\n"
                                                                "delete) [ \"$4\" = B ] && { printf '\\nerror: busy\\n' >&2; exit 1; } ;;\n"
                                                                "esac\n"
                                                                "exit 0"));
        auto fake = std::make_shared<FakeSimulatorDatasource>();
        fake->throwingDeletes = {QStringLiteral("B")};
        std::vector<Override> overrides;
        if (throwing) overrides.push_back(simulatorRuntimeDatasourceProvider.overrideWithValue(fake));
        ProviderContainer container(overrides);
        loadAll(container);
        // "gone" is not part of the run. The selection must still end up empty, so clearing it
        // means more than taking out the runtimes that were handled.
        container.notifier(selectedSimulatorRuntimesProvider).selectAll({"A", "B", "gone"});
        EventLog log(container);
        ProgressWatcher watcher(container);

        const auto actions = container.read(simulatorRuntimeActionsProvider);
        const auto report = await(actions->deleteRuntimes(kThree));
        // A failed removal is an entry in the report, not an error of the run itself.
        QVERIFY(!report.error);
        QCOMPARE(SimulatorRemovalReport::of(*report.value).text(), reported);
        // Taking the text from the first ": " on leaves the bare reason: "Falha ao remover 1 de 3
        // runtime(s): error: busy" gives "error: busy".
        QCOMPARE(report.value->reasonLines(PageLanguage::portuguese),
                 QStringList{QStringLiteral("watchOS 10.0 (BB): ") + reported.section(QStringLiteral(": "), 1)});

        QStringList deletes;
        if (throwing) {
            deletes = fake->calls.filter(QStringLiteral("delete"));
        } else {
            for (const QString &call : tools.calls().filter(QStringLiteral("[delete]"))) deletes << call;
        }
        const QStringList expected = throwing ? QStringList{"delete A", "delete B", "delete C"}
                                              : QStringList{"xcrun [simctl] [runtime] [delete] [A]",
                                                            "xcrun [simctl] [runtime] [delete] [B]",
                                                            "xcrun [simctl] [runtime] [delete] [C]"};
        // "C" is still tried after "B" fails, and "B" is not tried twice.
        QCOMPARE(deletes, expected);
        // The exact list also rules out repeats: one end of progress, one emptied selection and
        // one reload for each holder, whether or not a removal failed.
        QCOMPARE(log.events, (QStringList{"progress idle", "selection 0", "runtimes reload", "main disk reload",
                                          "devices reload"}));
        // Retried because the redraw comes on a later turn of the event loop than the change, so
        // "idle" may not be there yet when the run returns.
        QTRY_COMPARE(watcher.seen, (QStringList{"1/3 iOS 17.0 (BA)", "2/3 watchOS 10.0 (BB)", "3/3 tvOS 17.2 (BC)", "idle"}));
        QVERIFY(container.read(selectedSimulatorRuntimesProvider).isEmpty());
    }

    void emptyRunPublishesNothing() {
        FakeTools tools;
        addMacDf(tools);
        addMacXcrun(tools);
        ProviderContainer container;
        loadAll(container);
        container.notifier(selectedSimulatorRuntimesProvider).toggle(QStringLiteral("A"));
        // Counted after loadAll, which runs tools itself. An equal count at the end shows that
        // nothing was deleted or reloaded.
        const int callsBefore = int(tools.calls().size());
        EventLog log(container);

        const auto report = await(container.read(simulatorRuntimeActionsProvider)->deleteRuntimes({}));
        QVERIFY(!report.error);
        QCOMPARE(*report.value, BatchReport{});
        // Gives a late notification or tool call time to appear; without the wait, the checks
        // below would see just the moment of return.
        QTest::qWait(20);
        QVERIFY(log.events.isEmpty());
        QCOMPARE(tools.calls().size(), callsBefore);
        QCOMPARE(container.read(selectedSimulatorRuntimesProvider), (QSet<QString>{"A"}));
    }

    // A run started without waiting outlives the container (the window closed mid-run): it
    // must stop touching the container's holders once they are gone.
    void startedRunOutlivesTheContainer() {
        FakeTools tools;
        tools.addScript(QStringLiteral("xcrun"), QStringLiteral("/bin/sleep 0.2"));
        auto container = std::make_unique<ProviderContainer>();
        container->read(simulatorRuntimeActionsProvider)->startDeleteRuntimes(kThree);
        // No turn of the event loop lies between the start and this check, so progress must be
        // published before startDeleteRuntimes returns.
        QVERIFY(container->read(simulatorDeleteProgressProvider).isRunning);
        container.reset();
        // Longer than the 0.2 s of one deletion, so the first can end and a second would have had
        // time to start.
        QTest::qWait(500);
        QCOMPARE(tools.calls().filter(QStringLiteral("[delete]")).size(), 1);
    }

    // Stop lets the runtime deletion under way finish (it is never cut) and starts no other;
    // the run still ends as always.
    void stopLetsTheDeletionUnderWayFinish() {
        FakeTools tools;
        addMacDf(tools);
        // $0 is the script's own path, so "xcrun.done" appears beside it. It is written after the
        // sleep, so a script killed midway would leave no file.
        tools.addScript(QStringLiteral("xcrun"), QStringLiteral("case \"$3\" in\n"
                                                                "list) printf '{}' ;;\n"
                                                                "delete) /bin/sleep 0.3; echo done >> \"$0.done\" ;;\n"
                                                                "esac\n"
                                                                "exit 0"));
        ProviderContainer container;
        loadAll(container);
        container.notifier(selectedSimulatorRuntimesProvider).selectAll({"A", "B", "C"});
        EventLog log(container);

        // The task is kept instead of awaited. A QCoro task starts running when it is called, so
        // the run is already under way while the test goes on.
        QCoro::Task<BatchReport> run = container.read(simulatorRuntimeActionsProvider)->deleteRuntimes(kThree);
        // Waits until the deletion of "A" is logged, so that the stop arrives during its 0.3 s
        // sleep and not before it.
        QTRY_COMPARE(tools.calls().filter(QStringLiteral("[delete]")).size(), 1);
        container.notifier(simulatorDeleteProgressProvider).requestStop();
        const BatchReport report = test::awaitValue(std::move(run));

        QCOMPARE(tools.calls().filter(QStringLiteral("[delete]")), QStringList{"xcrun [simctl] [runtime] [delete] [A]"});
        QFile done(tools.binDir() + QStringLiteral("/xcrun.done"));
        QVERIFY(done.open(QIODevice::ReadOnly));
        QCOMPARE(done.readAll(), QByteArray("done\n")); // the deletion ran to its end
        // The deletion that was under way counts as done, hence 1 of 3.
        QCOMPARE(report.stoppedText(PageLanguage::portuguese), QStringLiteral("Interrompido após 1 de 3."));
        QCOMPARE(log.events, (QStringList{"progress idle", "selection 0", "runtimes reload", "main disk reload",
                                          "devices reload"}));
    }
};

// Runs without a display but with an application object, whose event loop the timers and tool
// processes need. The moc file is included below because the Q_OBJECT class is defined in this
// source file.
QTEST_GUILESS_MAIN(TestSimulatorActions)
#include "test_simulator_actions.moc"
