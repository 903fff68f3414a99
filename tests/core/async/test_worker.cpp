/*
 * Checks how work moves between the event loop and a worker thread: where a job given to
 * runOnWorker runs, where the awaiting coroutine resumes, and how a value or an exception comes
 * back. The test::await helpers turn a coroutine into a plain result with a value or an error. The
 * last test goes through startTask, where no one awaits the outcome, so it reads the failure from
 * Qt's log by installing keepLine as message handler.
 */
#include "core/async/started_task.h"
#include "core/async/worker.h"
#include "core/failure.h"
#include "support/await.h"
#include "support/event_loop_checker.h"

#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <chrono>
#include <thread>

using namespace zazo;

namespace {

struct LoggedLine {
    QtMsgType type;
    QString category;
    QString text;
};
// Global because a Qt message handler is a plain function and can capture nothing; the test that
// uses it clears it first.
QList<LoggedLine> loggedLines;

void keepLine(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    loggedLines.append({type, QString::fromUtf8(context.category), text});
}

} // namespace

class TestWorker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runsOffTheUiThreadAndResumesOnIt() {
        QThread *ui = QThread::currentThread();
        QThread *workerThread = nullptr;
        QThread *resumedOn = nullptr;
        auto task = [&]() -> QCoro::Task<int> {
            auto job = [&workerThread] {
                workerThread = QThread::currentThread();
                return 42;
            };
            const int value = co_await runOnWorker(job);
            resumedOn = QThread::currentThread();
            co_return value;
        };
        auto result = test::await(task());
        QCOMPARE(*result.value, 42);
        // The null test matters: a job that never ran would leave workerThread null, which also
        // differs from ui.
        QVERIFY(workerThread && workerThread != ui);
        QCOMPARE(resumedOn, ui);
    }

    void exceptionsArriveUnwrapped() {
        auto throwing = [] () -> int { throw Failure(QStringLiteral("disk gone")); };
        auto result = test::await(runOnWorker(throwing));
        QVERIFY(result.error);
        QCOMPARE(failureText(result.error), QStringLiteral("Exception: disk gone"));

        // A void job has no value to return, so awaitVoid hands back the exception alone.
        auto voidThrowing = [] { throw std::runtime_error("void too"); };
        const auto error = test::awaitVoid(runOnWorker(voidThrowing));
        QCOMPARE(failureText(error), QStringLiteral("Exception: void too"));
    }

    // Two seconds of blocking work on a worker leave the event loop turning.
    void eventLoopKeepsTurning() {
        test::EventLoopChecker checker;
        auto slow = [] {
            std::this_thread::sleep_for(std::chrono::seconds(2));
            return 7;
        };
        auto result = test::await(runOnWorker(slow));
        checker.stop();
        QCOMPARE(*result.value, 7);
        // More than 100 ticks in 2 s means one every 20 ms on average; the longest gap then
        // catches a single stall that the average would hide.
        QVERIFY2(checker.ticks() > 100, qPrintable(QString::number(checker.ticks())));
        QVERIFY2(checker.longestGapMs() <= test::kStallBoundMs, qPrintable(QString::number(checker.longestGapMs())));
    }

    // A failure nobody awaits must not vanish: it is a warning in a category that shows
    // warnings unless told otherwise.
    void unawaitedFailureWarnsByDefault() {
        auto failing = []() -> QCoro::Task<> {
            auto fail = [] { throw Failure(QStringLiteral("disk gone")); };
            co_await runOnWorker(std::move(fail));
        };
        loggedLines.clear();
        // The capture installs keepLine and keeps the former handler, which the guard puts back
        // even when a failed check returns early.
        const auto restore = qScopeGuard([previous = qInstallMessageHandler(keepLine)] { qInstallMessageHandler(previous); });
        startTask(failing(), QStringLiteral("Docker prune"));
        QTRY_VERIFY_WITH_TIMEOUT(!loggedLines.isEmpty(), 5000);
        QCOMPARE(loggedLines.size(), 1);
        QCOMPARE(loggedLines[0].type, QtWarningMsg);
        QCOMPARE(loggedLines[0].category, QStringLiteral("zazo.task"));
        QCOMPARE(loggedLines[0].text, QStringLiteral("Docker prune failed: Exception: disk gone"));
    }
};

QTEST_GUILESS_MAIN(TestWorker)
#include "test_worker.moc"
