#include "core/failure.h"
#include "core/process/process_runner.h"
#include "support/await.h"
#include "support/fake_tools.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zazo;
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
        QVERIFY2(clock.elapsed() < 2000, "a missing program must fail at once, not after a time-out");
        try {
            std::rethrow_exception(result.error);
        } catch (const ProcessStartFailure &failure) {
            QVERIFY(failure.toString().startsWith(QStringLiteral("ProcessException: df")));
        } catch (...) {
            QFAIL("expected a ProcessStartFailure");
        }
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
