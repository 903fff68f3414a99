/*
 * Runs a separate probe program whose tests are meant to fail, then checks how they failed. A
 * child process is needed because the expected failures would otherwise count against this test.
 * Each data row names a probe function and the text its report must contain.
 */
#include "support/await.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

// A test whose task hangs or throws must fail with a readable reason, and quickly.
class TestAwait : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failuresReadAsMessages_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("expected");
        QTest::newRow("never ends") << QStringLiteral("neverEnds")
                                    << QStringLiteral("the awaited task did not finish within 300 ms");
        QTest::newRow("throws") << QStringLiteral("throws") << QStringLiteral("Exception: disk went away");
    }

    void failuresReadAsMessages() {
        QFETCH(QString, function);
        QFETCH(QString, expected);
        QProcess probe;
        // The report and anything printed to standard error end up in one text to search.
        probe.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1")); // no debugger run
        probe.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        probe.start(QStringLiteral(ZAZO_AWAIT_PROBE), {function});
        // Also false when the probe cannot be started. This wait is longer than the 80 s checked
        // below, so a slow probe that does end gets the clearer message.
        QVERIFY(probe.waitForFinished(120000));
        const QString output = QString::fromUtf8(probe.readAll());
        QVERIFY2(clock.elapsed() < 80000, "a hung task must fail at its limit, not at CTest's");
        // A crash counts as a failure too; only a normal exit with code 0 is refused.
        QVERIFY2(probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0, qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("FAIL!  : AwaitProbe::") + function), qPrintable(output));
        QVERIFY2(output.contains(expected), qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(TestAwait)
#include "test_await.moc"
