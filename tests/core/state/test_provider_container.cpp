/*
 * Checks how a provider container builds, caches, recomputes, retries, cancels and releases the
 * values of its providers. The providers are file-level constants whose computations bump global
 * counters and read global switches, so a test steers a run by setting a switch and proves what
 * ran by reading a counter. Changing a switch does not notify a container by itself: a test sets
 * it, calls invalidate(), then reads. Asynchronous runs can be held at a gate, which lets a test
 * look at the loading state before opening it. Because this state is shared, init() must put it
 * back before the next test.
 */
#include "core/state/providers.h"
#include "support/await.h"
#include "support/gate.h"

#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorosignal.h>

#include <stdexcept>
#include <vector>

using namespace zazo;
using namespace std::chrono_literals;

namespace {

using zazo::test::Gate;

// The build counters tell a cached read from a recomputation, which the value alone cannot show.
int sourceBuilds = 0;
int doubledBuilds = 0;
int source = 1;
const Provider<int> sourceProvider([](Ref) {
    ++sourceBuilds;
    return source;
});
// Watching, rather than reading once, is what links the chain: with source at 1 this gives 2, and
// a changed sourceProvider makes it run again. textProvider adds a third link on top.
const Provider<int> doubledProvider([](Ref ref) {
    ++doubledBuilds;
    return ref.watch(sourceProvider) * 2;
});
const Provider<QString> textProvider([](Ref ref) { return QString::number(ref.watch(doubledProvider)); });

int asyncBuilds = 0;
// Not owned. A test points it at a local Gate to hold computations, and null lets gatedProvider
// finish without suspending.
Gate *gate = nullptr;
// The result carries its run number: with source at 1, run 1 gives 101 and run 2 gives 201, so a
// test can tell which run was published. Both the watch and the sum come before the wait, so the
// dependency is registered while the run is held, and a later run cannot alter the value of an
// earlier one.
const FutureProvider<int> gatedProvider([](Ref ref) -> QCoro::Task<int> {
    ++asyncBuilds;
    const int value = ref.watch(sourceProvider) + asyncBuilds * 100;
    if (gate) co_await qCoro(gate, &Gate::opened);
    co_return value;
});

int failuresLeft = 0;
int failingRuns = 0;
// Fails as many times as failuresLeft says, then succeeds. With 2, the runs see 2 and 1 and throw,
// and the third sees 0 and returns "ok". Going below zero is harmless, since the test is for more
// than zero.
const FutureProvider<QString> flakyProvider([](Ref) -> QCoro::Task<QString> {
    ++failingRuns;
    if (failuresLeft-- > 0) throw Failure(QStringLiteral("try again"));
    co_return QStringLiteral("ok");
});

int faultRuns = 0;
// The co_return after the throw is never reached but must stay: it makes the lambda a coroutine,
// so the exception ends up in the task instead of leaving the call itself. refusedProvider and
// cancelledProvider rely on the same thing.
const FutureProvider<int> faultyProvider([](Ref) -> QCoro::Task<int> {
    ++faultRuns;
    throw std::logic_error("bug");
    co_return 0;
});

int refusedRuns = 0;
const FutureProvider<int> refusedProvider([](Ref) -> QCoro::Task<int> {
    ++refusedRuns;
    throw DefiniteFailure(QStringLiteral("refused"));
    co_return 0;
});

// watchFuture does two jobs here: it waits for the other provider's value and makes this one
// recompute when that provider is invalidated. A gated value of 101 becomes 102.
const FutureProvider<int> sumProvider([](Ref ref) -> QCoro::Task<int> {
    const int a = co_await ref.watchFuture(gatedProvider);
    co_return a + 1;
});

int dependentRuns = 0;
// Has no failure of its own, so an error seen here came from flakyProvider through the await.
const FutureProvider<QString> dependentOnFlakyProvider([](Ref ref) -> QCoro::Task<QString> {
    ++dependentRuns;
    const QString base = co_await ref.watchFuture(flakyProvider);
    co_return base + QStringLiteral("!");
});

bool refreshFails = false;
// Unlike flakyProvider this one is switched, not counted: while refreshFails is set each run
// fails, retries included, so a refresh can be driven all the way to an error.
const FutureProvider<int> refreshableProvider([](Ref) -> QCoro::Task<int> {
    if (refreshFails) throw Failure(QStringLiteral("df went away"));
    co_return 42;
});

int disposableBuilds = 0;
// Returns its own build number, so a value of 2 proves that the first holder was dropped and a new
// one computed.
const FutureProvider<int> disposableProvider(
    [](Ref) -> QCoro::Task<int> { co_return ++disposableBuilds; }, "disposable", AutoDispose::yes);

// Records the cancellation each computation is given, then waits for a gate never opened.
std::vector<CancellationToken> tokens;
// The token is stored before the first suspension, so a test finds it as soon as the computation
// has started. Watching sourceProvider gives the test a second way to overtake the run. The gate
// must be set before this runs, as there is no null check here.
QCoro::Task<int> recordCancellation(Ref ref) {
    tokens.push_back(ref.cancellation());
    const int value = ref.watch(sourceProvider);
    co_await qCoro(gate, &Gate::opened);
    co_return value;
}
// The same computation under two lifetimes: the ordinary holder outlives its last subscription, so
// there only a newer run or the end of the container can cancel it, while the other is released
// once unwatched.
const FutureProvider<int> recordingProvider(recordCancellation, "recording");
const FutureProvider<int> disposableRecordingProvider(recordCancellation, "disposableRecording", AutoDispose::yes);

int cancelledRuns = 0;
const FutureProvider<int> cancelledProvider([](Ref) -> QCoro::Task<int> {
    ++cancelledRuns;
    throw Cancelled();
    co_return 0;
});

// The equality operator is what lets the container recognise a state that has not changed and skip
// the notification.
struct Counter {
    int count = 0;
    bool operator==(const Counter &) const = default;
};
// build() gives the starting state and runs again when sourceProvider changes, replacing whatever
// setState() had put there. increment() works from the current state, set() ignores it.
class CounterNotifier : public Notifier<Counter> {
public:
    Counter build() override { return Counter{ref().watch(sourceProvider)}; }
    void increment() { setState(Counter{state().count + 1}); }
    void set(int value) { setState(Counter{value}); }
};
const NotifierProvider<CounterNotifier> counterProvider("counter");

// Makes a schedule without waiting that notes the retry numbers it is asked for, and leaves
// maxRetries at its default. The lambda keeps the bare pointer, so the vector must live as long as
// retries can be asked for; null means nothing is recorded.
RetrySchedule instantRetries(std::vector<int> *asked) {
    RetrySchedule schedule;
    schedule.delay = [asked](int n) {
        if (asked) asked->push_back(n);
        return 0ms;
    };
    return schedule;
}

} // namespace

// Many tests read right after an action, before the event loop has run, to pin down the
// intermediate state, and then let a QTRY macro spin the loop until the result arrives. The short
// qWait() calls serve the opposite purpose: they give an unwanted extra run or notification time
// to show up.
class TestProviderContainer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. The gate has to be cleared
    // as well as the counters, since it may still point at a Gate local to the previous test.
    void init() {
        sourceBuilds = doubledBuilds = asyncBuilds = failingRuns = faultRuns = disposableBuilds = dependentRuns = 0;
        refusedRuns = 0;
        cancelledRuns = 0;
        tokens.clear();
        source = 1;
        failuresLeft = 0;
        refreshFails = false;
        gate = nullptr;
    }

    void createdOnFirstUseAndCached() {
        ProviderContainer container;
        QVERIFY(!container.contains(sourceProvider));
        QCOMPARE(sourceBuilds, 0);
        QCOMPARE(container.read(doubledProvider), 2);
        QVERIFY(container.contains(sourceProvider));
        QCOMPARE(container.read(doubledProvider), 2);
        QCOMPARE(container.read(sourceProvider), 1);
        QCOMPARE(sourceBuilds, 1);
        QCOMPARE(doubledBuilds, 1);

        // The new container computes from source 5 and gets 10, while the first still holds 2:
        // changing the global alone reaches no cached value.
        ProviderContainer other; // each container has its own values
        source = 5;
        QCOMPARE(other.read(doubledProvider), 10);
        QCOMPARE(container.read(doubledProvider), 2);
    }

    void invalidationRebuildsTheWatchChain() {
        ProviderContainer container;
        int textChanges = 0;
        // Listening builds the chain, so the invalidation below has built values to recompute.
        // Source 4 doubles to 8, with one further build of the middle provider and one
        // notification at the end.
        auto subscription = container.listen(textProvider, [&] { ++textChanges; });
        QCOMPARE(container.read(textProvider), QStringLiteral("2"));
        source = 4;
        container.invalidate(sourceProvider);
        QCOMPARE(container.read(textProvider), QStringLiteral("8"));
        QCOMPARE(textChanges, 1);
        QCOMPARE(doubledBuilds, 2);
    }

    void notifiesOnlyWhenTheValueDiffers() {
        ProviderContainer container;
        int changes = 0;
        auto subscription = container.listen(doubledProvider, [&] { ++changes; });
        container.invalidate(sourceProvider); // same value again
        // The source is rebuilt, and only then can its new value be compared with the old one. As
        // both are 1, the providers that watch it are left alone.
        QCOMPARE(sourceBuilds, 2);
        QCOMPARE(doubledBuilds, 1); // the equal value stopped the chain
        QCOMPARE(changes, 0);

        int counterChanges = 0;
        auto counterSubscription = container.listen(counterProvider, [&] { ++counterChanges; });
        // The notifier was built from source 1, so its state is already Counter{1}. The increment
        // after it moves the count to 2 and notifies once.
        container.notifier(counterProvider).set(1); // equal record: nothing published
        QCOMPARE(counterChanges, 0);
        container.notifier(counterProvider).increment();
        QCOMPARE(counterChanges, 1);
        QCOMPARE(container.read(counterProvider).count, 2);
    }

    void asyncLoadsThenHoldsData() {
        ProviderContainer container;
        Gate g;
        gate = &g;
        const auto first = container.read(gatedProvider);
        QVERIFY(first.isLoading());
        QVERIFY(!first.hasValue());
        // A first load has no earlier value to show, which is what separates it from a refresh.
        QVERIFY(!first.isRefreshing());
        g.open();
        QTRY_VERIFY(container.read(gatedProvider).isData());
        const auto second = container.read(gatedProvider);
        // Source 1 plus 100 for the first run. The further read must not start a second run.
        QCOMPARE(second.value(), 101);
        container.read(gatedProvider);
        QCOMPARE(asyncBuilds, 1);
    }

    void directInvalidationRefreshesWithThePreviousValue() {
        ProviderContainer container;
        Gate g;
        gate = &g;
        container.read(gatedProvider);
        g.open();
        QTRY_VERIFY(container.read(gatedProvider).isData());
        // Invalidating the provider itself means the same question is asked again, so the old
        // answer stays available while run 2 waits. The earlier opening of the gate does not let
        // run 2 through; it needs the second open().
        container.invalidate(gatedProvider);
        const auto refreshing = container.read(gatedProvider);
        QVERIFY(refreshing.isLoading());
        QVERIFY(refreshing.isRefreshing());
        QCOMPARE(refreshing.value(), 101);
        // What a page shows meanwhile: the old data, not its loading display.
        QCOMPARE(refreshing.when([] { return -1; }, [](auto) { return -2; }, [](int v) { return v; }), 101);
        g.open();
        QTRY_VERIFY(container.read(gatedProvider).isData());
        QCOMPARE(container.read(gatedProvider).value(), 201);
        QVERIFY(!container.read(gatedProvider).isRefreshing());
    }

    // The counterpart of the direct refresh: here an input changed, so the old value answers a
    // different question and is withheld. when() therefore takes its loading branch, -1, until run
    // 2 delivers 2 + 200 = 202.
    void dependencyChangeGoesToLoading() {
        ProviderContainer container;
        Gate g;
        gate = &g;
        container.read(gatedProvider);
        g.open();
        QTRY_VERIFY(container.read(gatedProvider).isData());
        source = 2;
        container.invalidate(sourceProvider);
        const auto loading = container.read(gatedProvider);
        QVERIFY(loading.isLoading());
        QVERIFY(!loading.isRefreshing());
        QVERIFY(!loading.hasValue());
        QCOMPARE(loading.when([] { return -1; }, [](auto) { return -2; }, [](int v) { return v; }), -1);
        g.open();
        QTRY_VERIFY(container.read(gatedProvider).isData());
        QCOMPARE(container.read(gatedProvider).value(), 202);
    }

    void staleResultsAreDropped() {
        ProviderContainer container;
        Gate g;
        gate = &g;
        std::vector<int> seen;
        // Records what is published along the way, not just the final state: a stale 101 that was
        // quickly replaced by 201 would still appear in the list.
        auto subscription = container.listen(gatedProvider, [&] {
            const auto v = container.read(gatedProvider);
            if (v.isData()) seen.push_back(v.value());
        });
        container.read(gatedProvider);   // run 1 waits on the gate
        container.invalidate(gatedProvider); // run 2 waits on the gate too
        g.open();                            // both finish; only run 2 may publish
        QTRY_VERIFY(container.read(gatedProvider).isData());
        QTest::qWait(20);
        QCOMPARE(seen, std::vector<int>{201});
        QCOMPARE(container.read(gatedProvider).value(), 201);
    }

    // The delay doubles from 200 ms for n = 0 up to 6400 ms for n = 5 and stays there. The
    // numbering starts at zero, so n = 9 is the tenth and last retry.
    void defaultRetrySchedule() {
        const std::vector<long long> expected{200, 400, 800, 1600, 3200, 6400, 6400, 6400, 6400, 6400};
        for (int n = 0; n < 10; ++n) QCOMPARE(RetrySchedule::defaultDelay(n).count(), expected[size_t(n)]);
        QCOMPARE(RetrySchedule().maxRetries, 10);
    }

    void failuresAreRetriedThenReported() {
        ProviderContainer container;
        std::vector<int> asked;
        container.setRetrySchedule(instantRetries(&asked));
        failuresLeft = 100;
        // The provider fails without suspending, so this very first read already knows the
        // failure. It is still loading because a retry is due, and when() picks the loading
        // branch, 0.
        const auto first = container.read(flakyProvider);
        // A retry is pending: loading, with the failure attached, and no error shown yet.
        QVERIFY(first.isLoading());
        QCOMPARE(first.errorText(), QStringLiteral("Exception: try again"));
        QCOMPARE(first.when([] { return 0; }, [](auto) { return 1; }, [](const QString &) { return 2; }), 0);
        QTRY_VERIFY(container.read(flakyProvider).isError());
        QCOMPARE(failingRuns, 11); // the first run and ten retries
        QCOMPARE(asked, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        QCOMPARE(container.read(flakyProvider).errorText(), QStringLiteral("Exception: try again"));

        // A later invalidation starts afresh with a full set of retries.
        failuresLeft = 2;
        // Runs 12 and 13 use up the two failures and run 14 succeeds. Had the ten spent retries
        // still counted, run 12 would have ended in an error.
        container.invalidate(flakyProvider);
        QTRY_VERIFY(container.read(flakyProvider).isData());
        QCOMPARE(container.read(flakyProvider).value(), QStringLiteral("ok"));
        QCOMPARE(failingRuns, 14);
    }

    // A holder awaiting another one that ended in error takes that error at once: the
    // failure was retried where it happened, not once more for every holder waiting on it.
    void awaitedFailureIsNotRetriedAgain() {
        ProviderContainer container;
        std::vector<int> asked;
        RetrySchedule schedule = instantRetries(&asked);
        // Three retries keep the numbers small: flakyProvider asks for 0, 1 and 2, and a dependent
        // that retried as well would add further entries to the same list.
        schedule.maxRetries = 3;
        container.setRetrySchedule(schedule);
        failuresLeft = 100;
        dependentRuns = 0;
        QVERIFY(container.read(dependentOnFlakyProvider).isLoading());
        QTRY_VERIFY(container.read(flakyProvider).isError());
        QTRY_VERIFY(container.read(dependentOnFlakyProvider).isError());
        QCOMPARE(asked, (std::vector<int>{0, 1, 2})); // the flaky holder's retries only
        QCOMPARE(container.read(dependentOnFlakyProvider).errorText(), QStringLiteral("Exception: try again"));
        // The error itself must match, not just its text, so the dependent passes on what it was
        // given.
        QCOMPARE(container.read(dependentOnFlakyProvider).error(), container.read(flakyProvider).error());
        // How often the dependent ran on the way is left open; what matters is that the count
        // stands still once both have settled.
        const int runsWhenSettled = dependentRuns;
        QTest::qWait(20);
        QCOMPARE(dependentRuns, runsWhenSettled);
    }

    // A refresh that fails keeps the data on screen while its retries are pending.
    void failedRefreshKeepsShowingTheOldValue() {
        ProviderContainer container;
        // Two retries 30 ms apart, so the provider settles on an error after three failed runs.
        // The read that follows the invalidation happens before the event loop can start a retry,
        // and so sees the pending state.
        container.setRetrySchedule({2, [](int) { return std::chrono::milliseconds(30); }});
        refreshFails = false;
        QTRY_VERIFY(container.read(refreshableProvider).isData());
        refreshFails = true;
        container.invalidate(refreshableProvider);
        const auto pending = container.read(refreshableProvider);
        QVERIFY(pending.isLoading());
        QVERIFY(pending.isRefreshing());
        QCOMPARE(pending.value(), 42);
        QCOMPARE(pending.errorText(), QStringLiteral("Exception: df went away"));
        QCOMPARE(pending.when([] { return -1; }, [](auto) { return -2; }, [](int v) { return v; }), 42);
        QTRY_VERIFY(container.read(refreshableProvider).isError());
        refreshFails = false;
    }

    void retriesUseTheScheduleDelays() {
        ProviderContainer container;
        RetrySchedule schedule;
        // The first retry has n = 0 and so waits 100 ms. Looking after 50 ms falls before it, when
        // just the first run can have happened.
        schedule.delay = [](int n) { return std::chrono::milliseconds(100 * (n + 1)); };
        container.setRetrySchedule(schedule);
        failuresLeft = 1;
        container.read(flakyProvider);
        QTest::qWait(50);
        QCOMPARE(failingRuns, 1); // still waiting for the first delay
        QTRY_VERIFY(container.read(flakyProvider).isData());
        QCOMPARE(failingRuns, 2);
    }

    // Programming faults and definite answers show as errors at once, never as loading with a
    // retry pending.
    void neverRetriedFailuresShowAtOnce_data() {
        QTest::addColumn<bool>("definite");
        QTest::addColumn<QString>("text");
        QTest::newRow("programming fault") << false << QStringLiteral("Exception: bug");
        QTest::newRow("definite failure") << true << QStringLiteral("Exception: refused");
    }
    void neverRetriedFailuresShowAtOnce() {
        QFETCH(bool, definite);
        QFETCH(QString, text);
        const FutureProvider<int> &provider = definite ? refusedProvider : faultyProvider;
        // A reference, not a copy: the counter is compared after the runs have happened.
        const int &runs = definite ? refusedRuns : faultRuns;
        ProviderContainer container;
        std::vector<int> asked;
        container.setRetrySchedule(instantRetries(&asked));
        int loadingWithFailure = 0;
        // Watches the states in between, since a brief loading state with a failure attached would
        // be missed by the reads below. An empty list of asked retries shows that the schedule was
        // not even consulted.
        auto subscription = container.listen(provider, [&] {
            const auto now = container.read(provider);
            if (now.isLoading() && !now.errorText().isEmpty()) ++loadingWithFailure;
        });
        const auto value = container.read(provider);
        QVERIFY(value.isError());
        QCOMPARE(value.errorText(), text);
        QTest::qWait(20);
        QCOMPARE(runs, 1);
        QVERIFY(asked.empty());
        QCOMPARE(loadingWithFailure, 0);
        QVERIFY(container.read(provider).isError());
    }

    void awaitingAnotherHolder() {
        ProviderContainer container;
        Gate g;
        gate = &g;
        QVERIFY(container.read(sumProvider).isLoading());
        g.open();
        QTRY_VERIFY(container.read(sumProvider).isData());
        QCOMPARE(container.read(sumProvider).value(), 102);

        // Invalidating what it waits for recomputes it.
        container.invalidate(gatedProvider);
        QVERIFY(container.read(sumProvider).isLoading());
        g.open();
        // value_or(0) keeps the comparison usable while the holder is still loading. The second
        // gated run gives 201, hence 202 here.
        QTRY_COMPARE(container.read(sumProvider).valueOrNull().value_or(0), 202);

        // Asking for the future of a holder that already has its data must deliver that data too,
        // not wait for another change.
        auto awaited = test::await(container.future(sumProvider));
        QCOMPARE(*awaited.value, 202);
    }

    // A waiter must resume once, and safely, however many changes are published before the
    // event loop gets to it.
    void awaitingSurvivesChangesInOneTurn() {
        ProviderContainer container;
        Gate g;
        gate = &g;
        container.read(gatedProvider);
        std::optional<int> got;
        int resumes = 0;
        // The closure needs a name and must outlive the coroutine: the suspended body reaches got,
        // resumes and container through it, and a temporary lambda would be gone by the time it
        // resumes.
        auto waiter = [&]() -> QCoro::Task<> {
            got = co_await container.future(gatedProvider);
            ++resumes;
        };
        auto waiting = waiter();
        gate = nullptr; // from now on computations finish at once
        container.invalidate(gatedProvider);
        container.invalidate(gatedProvider);
        container.invalidate(gatedProvider);
        QTRY_VERIFY(got.has_value());
        // Run 1 is still held at the gate. The three invalidations start runs 2 to 4, which finish
        // at once, and the waiter gets the latest: 1 + 4 * 100.
        QCOMPARE(*got, 401);
        QTest::qWait(20); // any late delivery of the other changes would land here
        QCOMPARE(resumes, 1);
    }

    void autoDisposeReleasesUnwatchedHolders() {
        ProviderContainer container;
        {
            auto subscription = container.listen(disposableProvider, [] {});
            QTRY_VERIFY(container.read(disposableProvider).isData());
            QCOMPARE(container.read(disposableProvider).value(), 1);
        }
        QTRY_VERIFY(!container.contains(disposableProvider));
        // The subscription must stay in scope, or the new holder could be released while it is
        // being polled.
        auto again = container.listen(disposableProvider, [] {});
        QTRY_VERIFY(container.read(disposableProvider).isData());
        QCOMPARE(container.read(disposableProvider).value(), 2); // computed afresh

        // Ordinary holders stay when nobody watches them.
        { auto s = container.listen(sourceProvider, [] {}); }
        QTest::qWait(10);
        QVERIFY(container.contains(sourceProvider));
    }

    // A computation learns that its result is no longer wanted: overtaken by a newer one,
    // its holder released, or the container gone. The current one is never cancelled.
    void cancellationReachesUnwantedComputations_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("overtaken");
        QTest::newRow("invalidated") << "invalidated" << true;
        QTest::newRow("a watched holder changed") << "dependency" << true;
        QTest::newRow("auto-disposed") << "disposed" << false;
        QTest::newRow("container destroyed") << "container" << false;
    }
    void cancellationReachesUnwantedComputations() {
        QFETCH(QString, how);
        QFETCH(bool, overtaken);
        Gate g;
        gate = &g;
        const FutureProvider<int> &provider = how == QLatin1String("disposed") ? disposableRecordingProvider
                                                                               : recordingProvider;
        // Held by pointer, and the subscription in an optional, so that a row can end either of
        // them in the middle of the test.
        auto container = std::make_unique<ProviderContainer>();
        std::optional<Subscription> watching = container->listen(provider, [] {});
        // Listening alone starts the computation, without a read.
        QCOMPARE(tokens.size(), size_t(1));
        QVERIFY(!tokens[0].isCancelled());

        if (how == QLatin1String("invalidated")) container->invalidate(provider);
        if (how == QLatin1String("dependency")) {
            source = 5;
            container->invalidate(sourceProvider);
        }
        if (how == QLatin1String("disposed")) {
            watching.reset();
            QTRY_VERIFY(!container->contains(provider));
        }
        if (how == QLatin1String("container")) {
            // The subscription goes before its container. recordingProvider is not auto-disposed,
            // so it is the end of the container that cancels the run, and the stored token can
            // still be asked afterwards.
            watching.reset();
            container.reset();
        }
        QVERIFY(tokens[0].isCancelled());
        // A run that was overtaken has a successor with its own live token; a released holder or a
        // destroyed container starts nothing new.
        QCOMPARE(tokens.size(), size_t(overtaken ? 2 : 1));
        if (overtaken) QVERIFY(!tokens[1].isCancelled());
    }

    // Cancelled work has nothing to show: the holder neither publishes nor retries it.
    void cancelledWorkIsNeitherShownNorRetried() {
        ProviderContainer container;
        // Retries would come without delay, so one wrongly scheduled would have run within the
        // wait below.
        container.setRetrySchedule(instantRetries(nullptr));
        QVERIFY(container.read(cancelledProvider).isLoading());
        QTest::qWait(20);
        QVERIFY(container.read(cancelledProvider).isLoading());
        QCOMPARE(cancelledRuns, 1);
    }

    void overridesReplaceComputations() {
        // The replaced source feeds the real doubledProvider, 21 * 2 = 42, so overriding one
        // provider reaches those built on it. The original computations must not run at all, as
        // the counters confirm.
        ProviderContainer container({sourceProvider.overrideWithValue(21),
                                     flakyProvider.overrideWith([](Ref) -> QCoro::Task<QString> { co_return QStringLiteral("fake"); })});
        QCOMPARE(container.read(doubledProvider), 42);
        QCOMPARE(container.read(flakyProvider).value(), QStringLiteral("fake"));
        QCOMPARE(sourceBuilds, 0);
        QCOMPARE(failingRuns, 0);
    }

    void notifierRebuildsWhenWhatItWatchesChanges() {
        ProviderContainer container;
        QCOMPARE(container.read(counterProvider).count, 1);
        container.notifier(counterProvider).increment();
        QCOMPARE(container.read(counterProvider).count, 2);
        source = 7;
        container.invalidate(sourceProvider);
        // The rebuild starts from the new source and drops the earlier increment; carrying it over
        // would give 8.
        QCOMPARE(container.read(counterProvider).count, 7);
    }
};

QTEST_GUILESS_MAIN(TestProviderContainer)
#include "test_provider_container.moc"
