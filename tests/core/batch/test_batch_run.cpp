// The one way a user's clean runs: steps one at a time, how each ended and why, the progress
// it publishes, the user's Stop, and the report's texts.
#include "core/batch/batch_progress.h"
#include "core/batch/batch_run.h"
#include "core/failure.h"
#include "core/state/provider_container.h"
#include "support/await.h"
#include "support/gate.h"

#include <QTest>

#include <qcoro/qcorosignal.h>

#include <stdexcept>

// QTest stores column values in QVariant, so types used in addColumn and QFETCH are declared as
// metatypes, outside the namespace.
Q_DECLARE_METATYPE(zazo::PageLanguage)
Q_DECLARE_METATYPE(zazo::StepOutcome)

using namespace zazo;

namespace {

// The tests share this provider, but each makes its own ProviderContainer to read and change the
// progress through.
const NotifierProvider<BatchProgressNotifier> progressProvider("testBatchProgressProvider");

// Gives a state as one comparable string, such as "1/4 b", or "0/3 first stop" once Stop was asked
// for. A state that is not running but still differs from the default one becomes "bad idle", so a
// plain "idle" also proves that the other fields were reset.
QString progressText(const BatchProgressState &state) {
    if (!state.isRunning) return state == BatchProgressState{} ? QStringLiteral("idle") : QStringLiteral("bad idle");
    return QStringLiteral("%1/%2 %3%4").arg(state.processed).arg(state.total).arg(state.currentName,
                                                                                   state.stopRequested ? " stop" : "");
}

// A step that records that it ran and ends as told.
BatchStep step(const QString &name, QStringList &ran, std::function<StepOutcome()> end) {
    // The step copies name and end but refers to ran, so the list must outlive the run. Because
    // end is called inside the coroutine, whatever it throws leaves through the awaited task.
    return {name, [name, &ran, end](CancellationToken) -> QCoro::Task<StepOutcome> {
                ran << name;
                co_return end();
            }};
}

} // namespace

// The first tests drive runBatch and watch the progress it publishes; the last two build a
// BatchReport by hand and check only its texts.
class TestBatchRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every step runs whatever the one before ended as; a Failure is the step's reason, and
    // the progress advances once per step and ends idle.
    void eachStepEndsWithItsOutcome() {
        ProviderContainer container;
        QStringList progress;
        // Listening starts before the run, and each change appends the state as it is then, so
        // progress becomes the full sequence of published states.
        auto subscription = container.listen(progressProvider, [&] { progress << progressText(container.read(progressProvider)); });
        QStringList ran;
        const BatchReport report = test::awaitValue(runBatch(
            {step("a", ran, [] { return StepOutcome::done(); }),
             step("b", ran, []() -> StepOutcome { throw Failure(QStringLiteral("HOME environment variable not found")); }),
             step("c", ran, [] { return StepOutcome::skipped(QStringLiteral("is running")); }),
             step("d", ran, [] { return StepOutcome::failed(QStringLiteral("Permission denied")); })},
            &container.notifier(progressProvider)));

        QCOMPARE(ran, (QStringList{"a", "b", "c", "d"}));
        QCOMPARE(report.total, 4);
        QVERIFY(!report.stopped);
        QCOMPARE(report.finishedCount(), 4);
        // Both ways to fail count: b threw a Failure and d returned a failed outcome. The skipped
        // c is finished but not failed, which gives 4 finished and 2 failed.
        QCOMPARE(report.failedCount(), 2);
        QCOMPARE(report.namesEnded(StepOutcome::End::skipped), QStringList{"c"});
        QCOMPARE(report.reasonLines(PageLanguage::english),
                 (QStringList{"b: HOME environment variable not found", "d: Permission denied"}));
        // The number counts steps already ended, so the first step shows 0/4. After the last one
        // the count reaches 4/4 while its name stays, and only then does the state go idle: six
        // changes for four steps.
        QCOMPARE(progress, (QStringList{"0/4 a", "1/4 b", "2/4 c", "3/4 d", "4/4 d", "idle"}));
    }

    // Stop lets the step under way end as it can and starts no later one; a step that ends
    // part-way (cancelled) counts as stopped, not as finished.
    void stopStartsNoLaterStep_data() {
        QTest::addColumn<bool>("stepHonoursStop");
        QTest::addColumn<int>("finished");
        QTest::newRow("a Trash move finishes") << false << 1;
        QTest::newRow("a clean command is ended") << true << 0;
    }
    void stopStartsNoLaterStep() {
        QFETCH(bool, stepHonoursStop);
        QFETCH(int, finished);
        ProviderContainer container;
        auto &progress = container.notifier(progressProvider);
        // Holds the first step half-way, so that Stop arrives while a step is under way.
        test::Gate gate;
        QStringList ran;
        QList<BatchStep> steps{{QStringLiteral("first"), [&](CancellationToken stop) -> QCoro::Task<StepOutcome> {
                                    ran << QStringLiteral("first");
                                    co_await qCoro(&gate, &test::Gate::opened);
                                    // The token is looked at only after the gate opens, when Stop
                                    // has already been asked for. A step that honours it throws
                                    // Cancelled and 0 steps are finished; one that does not
                                    // returns done and 1 is.
                                    if (stepHonoursStop && stop.isCancelled()) throw Cancelled();
                                    co_return StepOutcome::done();
                                }},
                               step("second", ran, [] { return StepOutcome::done(); }),
                               step("third", ran, [] { return StepOutcome::done(); })};
        // The task is kept rather than awaited: the run goes ahead by itself until the first step
        // waits at the gate, as the next check shows.
        QCoro::Task<BatchReport> run = runBatch(steps, &progress);
        QCOMPARE(ran, QStringList{"first"});
        progress.requestStop();
        // The request is published at once, though the step is still running and the count has not
        // moved.
        QCOMPARE(progressText(container.read(progressProvider)), QStringLiteral("0/3 first stop"));
        gate.open();
        const BatchReport report = test::awaitValue(std::move(run));

        QCOMPARE(ran, QStringList{"first"});
        QVERIFY(report.stopped);
        QCOMPARE(report.finishedCount(), finished);
        // The first step has its entry in the report even when it was cancelled and finishedCount
        // leaves it out; the two that never started have none.
        QCOMPARE(report.steps.size(), 1);
        QCOMPARE(report.stoppedText(PageLanguage::english), QStringLiteral("Stopped after %1 of 3.").arg(finished));
        QCOMPARE(container.read(progressProvider), BatchProgressState{});
        progress.requestStop(); // nothing runs: nothing to stop
        QCOMPARE(container.read(progressProvider), BatchProgressState{});
    }

    // A programming fault is not a step's reason: it leaves the run, which publishes idle.
    void programmingFaultLeavesTheRun() {
        ProviderContainer container;
        QStringList ran;
        // Uses await instead of awaitValue because the run is expected to end in an error. A
        // std::logic_error is let through where a Failure would have become the step's reason, and
        // step b never starts.
        const auto result = test::await(runBatch(
            {step("a", ran, []() -> StepOutcome { throw std::logic_error("bug"); }), step("b", ran, [] { return StepOutcome::done(); })},
            &container.notifier(progressProvider)));
        QVERIFY(result.error);
        QCOMPARE(failureText(result.error), QStringLiteral("Exception: bug"));
        QCOMPARE(ran, QStringList{"a"});
        QCOMPARE(container.read(progressProvider), BatchProgressState{});
    }

    // With no steps there is not even a change to idle, and the report equals a default one.
    void emptyRunPublishesNothing() {
        ProviderContainer container;
        int changes = 0;
        auto subscription = container.listen(progressProvider, [&] { ++changes; });
        QCOMPARE(test::awaitValue(runBatch({}, &container.notifier(progressProvider))), BatchReport{});
        QCOMPARE(changes, 0);
    }

    // At most five reasons, then how many more, in the page's language.
    void reasonLinesStopAtFive_data() {
        QTest::addColumn<int>("failures");
        QTest::addColumn<PageLanguage>("language");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("lines");
        // Five failures are named a to e and all fit, so the last line is a reason. With six, five
        // reasons and "and 1 more" make 6 lines; with eight the rest is 8 - 5 = 3, still 6 lines.
        QTest::newRow("five") << 5 << PageLanguage::english << "e: no" << 5;
        QTest::newRow("six") << 6 << PageLanguage::english << "and 1 more" << 6;
        QTest::newRow("eight, Portuguese") << 8 << PageLanguage::portuguese << "e mais 3" << 6;
    }
    void reasonLinesStopAtFive() {
        QFETCH(int, failures);
        QFETCH(PageLanguage, language);
        QFETCH(QString, last);
        QFETCH(int, lines);
        BatchReport report;
        // One more than the failures, for the step that ended well. It comes first in the report
        // and must give no line, so the first line shown is still "a: no".
        report.total = failures + 1;
        report.steps.append({QStringLiteral("ok"), StepOutcome::done()});
        for (int i = 0; i < failures; ++i)
            report.steps.append({QString(QChar(u'a' + i)), StepOutcome::failed(QStringLiteral("no"))});
        const QStringList shown = report.reasonLines(language);
        QCOMPARE(shown.size(), lines);
        QCOMPARE(shown.first(), QStringLiteral("a: no"));
        QCOMPARE(shown.last(), last);
    }

    // Only steps that moved their entry into the Trash count; a run that moved nothing there
    // says nothing about it, even when a deletion freed space.
    void trashNotice_data() {
        QTest::addColumn<QList<StepOutcome>>("outcomes");
        QTest::addColumn<PageLanguage>("language");
        QTest::addColumn<QString>("notice");
        const qint64 mib = 1024 * 1024;
        // 3 MB and 2 MB add up to 5.0 MB; the failed step between them adds nothing.
        QTest::newRow("two moved, one failed")
            << QList<StepOutcome>{StepOutcome::doneIntoTrash(3 * mib), StepOutcome::failed(QStringLiteral("no")),
                                  StepOutcome::doneIntoTrash(2 * mib)}
            << PageLanguage::english
            << "Moved to the Trash: 5.0 MB. The space comes back when the Trash is emptied.";
        QTest::newRow("Portuguese") << QList<StepOutcome>{StepOutcome::doneIntoTrash(1536)} << PageLanguage::portuguese
                                    << "Movido para a Lixeira: 1.5 KB. O espaço volta quando a Lixeira for esvaziada.";
        // A move of 0 bytes is still a move: the notice depends on how the step ended, not on the
        // size.
        QTest::newRow("an empty folder moved")
            << QList<StepOutcome>{StepOutcome::doneIntoTrash(0)} << PageLanguage::english
            << "Moved to the Trash: 0 B. The space comes back when the Trash is emptied.";
        QTest::newRow("deleted and skipped only")
            << QList<StepOutcome>{StepOutcome::done(), StepOutcome::skipped()} << PageLanguage::english << QString();
    }
    void trashNotice() {
        QFETCH(QList<StepOutcome>, outcomes);
        QFETCH(PageLanguage, language);
        QFETCH(QString, notice);
        BatchReport report;
        report.total = int(outcomes.size());
        for (const StepOutcome &outcome : outcomes) report.steps.append({QStringLiteral("x"), outcome});
        QCOMPARE(report.trashNotice(language), notice);
        // movedToTrash and the notice must agree: the text is empty exactly when nothing was
        // moved.
        QCOMPARE(report.movedToTrash(), !notice.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBatchRun)
#include "test_batch_run.moc"
