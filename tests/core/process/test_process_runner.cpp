#include "core/failure.h"
#include "core/process/process_runner.h"
#include "support/await.h"
#include "support/fake_tools.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

using namespace zazo;
using namespace std::chrono_literals;
using zazo::test::FakeTools;


class TestProcessRunner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void capturesOutputsAndExitCode() {
        FakeTools tools;
        tools.add(QStringLiteral("df"), QStringLiteral("line one\nline two\n"), 3, QStringLiteral("df: oops\n"));
        auto result = test::await(runProcess(QStringLiteral("df"), {QStringLiteral("-h")}));
        QVERIFY(!result.error);
        QCOMPARE(result.value->exitCode, 3);
        QCOMPARE(result.value->stdoutText, QStringLiteral("line one\nline two\n"));
        QCOMPARE(result.value->stderrText, QStringLiteral("df: oops\n"));
        QCOMPARE(tools.calls(), QStringList{QStringLiteral("df [-h]")});
    }

    void argumentsReachTheProgramVerbatim() {
        FakeTools tools;
        QTemporaryDir scratch;
        const QString marker = scratch.path() + QStringLiteral("/pwned");
        tools.add(QStringLiteral("xcrun"), QString());
        const QStringList arguments{QStringLiteral("two words"), QStringLiteral("$(touch ") + marker + QLatin1Char(')'),
                                    QStringLiteral("`touch ") + marker + QLatin1Char('`'), QStringLiteral("a;b|c"),
                                    QString()};
        auto result = test::await(runProcess(QStringLiteral("xcrun"), arguments));
        QVERIFY(!result.error);
        QCOMPARE(result.value->exitCode, 0);
        QCOMPARE(tools.calls(), QStringList{QStringLiteral("xcrun [two words] [$(touch %1)] [`touch %1`] [a;b|c] []").arg(marker)});
        QVERIFY2(!QFile::exists(marker), "an argument was run as a command");
    }

    void absolutePathAndLargeOutput() {
        FakeTools tools;
        QString big;
        for (int i = 0; i < 20000; ++i) big += QStringLiteral("{\"line\":%1}\n").arg(i);
        tools.add(QStringLiteral("docker"), big);
        auto result = test::await(runProcess(tools.binDir() + QStringLiteral("/docker"), {}));
        QVERIFY(!result.error);
        QCOMPARE(result.value->stdoutText, big);
    }

    void environmentIsPassedOnUnchanged() {
        FakeTools tools;
        qputenv("ZAZO_PROBE", "kept as is");
        tools.addScript(QStringLiteral("probe"), QStringLiteral("printf '%s|%s' \"$ZAZO_PROBE\" \"$PATH\""));
        auto result = test::await(runProcess(QStringLiteral("probe"), {}));
        qunsetenv("ZAZO_PROBE");
        QVERIFY(!result.error);
        QCOMPARE(result.value->stdoutText, QStringLiteral("kept as is|") + tools.binDir());
    }

    void missingProgramFailsAtOnce() {
        FakeTools tools; // PATH holds only the empty fake folder
        QElapsedTimer clock;
        clock.start();
        auto result = test::await(runProcess(QStringLiteral("df"), {QStringLiteral("-h")}));
        QVERIFY(result.error);
        QVERIFY2(clock.elapsed() < 20000, "a missing program must fail at once, not after a time-out");
        try {
            std::rethrow_exception(result.error);
        } catch (const ProcessStartFailure &failure) {
            QVERIFY(failure.toString().startsWith(QStringLiteral("ProcessException: df")));
        } catch (...) {
            QFAIL("expected a ProcessStartFailure");
        }
    }

    void timeLimitEndsTheWholeGroup_data() {
        QTest::addColumn<bool>("ignoreTerm");
        QTest::newRow("stops on SIGTERM") << false;
        QTest::newRow("ignores SIGTERM") << true;
    }

    // A tool that never answers, with a child of its own: both are gone when the call returns,
    // and the caller sees the time-limit text instead of waiting for ever.
    void timeLimitEndsTheWholeGroup() {
        QFETCH(bool, ignoreTerm);
        FakeTools tools;
        tools.addHanging(QStringLiteral("df"), ignoreTerm);
        QElapsedTimer clock;
        clock.start();
        auto result = test::await(runProcess(QStringLiteral("df"), {QStringLiteral("-h")}, 300ms));
        const qint64 elapsed = clock.elapsed();
        QVERIFY(!result.error);
        QCOMPARE(result.value->exitCode, -1);
        QCOMPARE(result.value->stderrText, QStringLiteral("df não respondeu em 0.3 s"));
        QVERIFY2(elapsed >= 300 && elapsed < 300 + 10 * 2200, qPrintable(QString::number(elapsed)));
        const QStringList started = tools.startedPids(QStringLiteral("df"));
        QCOMPARE(started.size(), 2);
        for (const QString &pid : started) QTRY_VERIFY2_WITH_TIMEOUT(test::processGone(pid), qPrintable(pid), 20000);
    }

    void timeLimitLeavesQuickToolsAlone() {
        FakeTools tools;
        tools.add(QStringLiteral("df"), QStringLiteral("fine\n"), 2, QStringLiteral("warn\n"));
        auto result = test::await(runProcess(QStringLiteral("df"), {}, 5s));
        QVERIFY(!result.error);
        QCOMPARE(result.value->exitCode, 2);
        QCOMPARE(result.value->stdoutText, QStringLiteral("fine\n"));
        QCOMPARE(result.value->stderrText, QStringLiteral("warn\n"));
        QCOMPARE(timedOutText(QStringLiteral("df"), 30s), QStringLiteral("df não respondeu em 30 s"));
    }

    void crashIsNotSuccess() {
        FakeTools tools;
        tools.addScript(QStringLiteral("crashy"), QStringLiteral("kill -SEGV $$"));
        auto result = test::await(runProcess(QStringLiteral("crashy"), {}));
        QVERIFY(!result.error);
        QCOMPARE(result.value->exitCode, -1);
    }
};

QTEST_GUILESS_MAIN(TestProcessRunner)
#include "test_process_runner.moc"
