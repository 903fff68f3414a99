#include "features/simulators/data/datasources/simulator_runtime_datasource_impl.h"
#include "features/simulators/presentation/providers/simulator_providers.h"
#include "support/await.h"
#include "support/fake_tools.h"
#include "support/mac_fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zazo;
using namespace zazo::test;

namespace {
// The log puts each argument in its own brackets, so one that was split in two would show.
const QString kList = QStringLiteral("xcrun [simctl] [runtime] [list] [-j]");
} // namespace

class TestSimulatorDatasource : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // No provider is overridden, so the holder reaches the tool through its default data source.
    // The call log must show a single listing for one load.
    void listsTheFixtureThroughTheHolders() {
        FakeTools tools;
        addMacXcrun(tools);
        ProviderContainer container;
        const auto runtimes = await(container.future(simulatorRuntimesProvider));
        QVERIFY(!runtimes.error);
        QCOMPARE(tools.calls(), QStringList{kList});
        QCOMPARE(runtimes.value->size(), 6);
        QCOMPARE(runtimes.value->at(1).displayName(), QStringLiteral("iOS 17.0 (21A328)"));
    }

    // Without Xcode installed, listing never fails: whatever goes wrong is an empty list, so
    // the page shows its empty state rather than an error.
    void listingFailuresAreAnEmptyList_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        const QString fixture = readFixture(QStringLiteral("simulators/simctl_runtime_list.json"));
        QTest::newRow("missing xcrun") << false << 0 << QString();
        // The output is a complete, valid listing, so an empty result proves that the exit code
        // decides.
        QTest::newRow("non-zero exit, output not read") << true << 72 << fixture;
        QTest::newRow("no developer tools") << true << 1 << QString();
        QTest::newRow("empty output") << true << 0 << QString();
        // The tool exits with 0 here, so the text itself has to be refused as JSON.
        QTest::newRow("not JSON") << true << 0 << QStringLiteral("xcrun: error: unable to find utility \"simctl\"");
    }
    void listingFailuresAreAnEmptyList() {
        QFETCH(bool, present);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        FakeTools tools;
        // Where the tool is present it writes to standard error even in the rows that exit with 0.
        if (present) tools.add(QStringLiteral("xcrun"), output, exitCode, QStringLiteral("xcrun: error"));
        QTemporaryDir applications; // no Xcode.app in it
        // The limits are the class's own and are spelled out just to reach the third argument. The
        // empty folder keeps the result from depending on an Xcode installed on the machine.
        SimulatorRuntimeDatasourceImpl datasource(SimulatorRuntimeDatasourceImpl::kListTimeLimit,
                                                  SimulatorRuntimeDatasourceImpl::kDeleteTimeLimit, applications.path());
        const auto runtimes = await(datasource.getSimulatorRuntimes());
        QVERIFY(!runtimes.error);
        QVERIFY(runtimes.value->isEmpty());
        QCOMPARE(tools.calls(), present ? QStringList{kList} : QStringList{});
    }

    // Removed by exit code; otherwise the first line the tool wrote to standard error.
    void deleteAnswersByExitCode_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QString>("error");
        QTest::newRow("exit 0") << true << 0 << true << QString();
        QTest::newRow("exit 1") << true << 1 << false << QStringLiteral("error: busy");
        // Just the start of the message is given, and the test compares no more than that start.
        QTest::newRow("missing xcrun") << false << 0 << false << QStringLiteral("xcrun: ");
    }
    void deleteAnswersByExitCode() {
        QFETCH(bool, present);
        QFETCH(int, exitCode);
        QFETCH(bool, expected);
        QFETCH(QString, error);
        FakeTools tools;
        // The blank line and the indent must be gone from the answer, or it would not start with
        // "error: busy".
        if (present) tools.add(QStringLiteral("xcrun"), QString(), exitCode, exitCode ? QStringLiteral("\n  error: busy\nmore\n") : QString());
        SimulatorRuntimeDatasourceImpl datasource;
        // An identifier with blanks and shell characters reaches the tool as one argument.
        const QString identifier = QStringLiteral("0B6D3E0A 5C2F; rm -rf $HOME");
        const auto deleted = await(datasource.deleteSimulatorRuntime(identifier));
        QVERIFY(!deleted.error);
        QCOMPARE(deleted.value->removed, expected);
        // Any text starts with an empty one, so the first half alone would accept an error message
        // after a successful removal. The second half demands that both are empty or neither is.
        QVERIFY2(deleted.value->error.startsWith(error) && (error.isEmpty() == deleted.value->error.isEmpty()),
                 qPrintable(deleted.value->error));
        // The spaces, the semicolon and $HOME must come through unchanged inside one pair of
        // brackets. A missing tool logs nothing.
        QCOMPARE(tools.calls(), present ? QStringList{QStringLiteral("xcrun [simctl] [runtime] [delete] [") + identifier + "]"}
                                        : QStringList{});
    }

    // A hung simulator service: past the limit the listing is empty and the delete false,
    // and nothing the tool started is left running.
    void hungXcrunEndsAtItsLimit() {
        FakeTools tools;
        tools.addHanging(QStringLiteral("xcrun"));
        QTemporaryDir applications; // no Xcode.app in it
        // Short limits for both listing and deletion keep the test quick; the 300 ms come back as
        // "0.3 s" in the message below.
        SimulatorRuntimeDatasourceImpl datasource(std::chrono::milliseconds(300), std::chrono::milliseconds(300),
                                                  applications.path());
        const auto runtimes = await(datasource.getSimulatorRuntimes());
        QVERIFY(!runtimes.error);
        QVERIFY(runtimes.value->isEmpty());
        const auto deleted = await(datasource.deleteSimulatorRuntime(QStringLiteral("A")));
        QVERIFY(!deleted.error);
        QVERIFY(!deleted.value->removed);
        QCOMPARE(deleted.value->error, QStringLiteral("xcrun não respondeu em 0.3 s"));
        const QStringList pids = tools.startedPids(QStringLiteral("xcrun"));
        // Without this check the loop would pass on an empty list and prove nothing.
        QVERIFY(!pids.isEmpty());
        // Retried because a killed process may take a moment to disappear.
        for (const QString &pid : pids) QTRY_VERIFY(processGone(pid));
    }
};

QTEST_GUILESS_MAIN(TestSimulatorDatasource)
#include "test_simulator_datasource.moc"
