// The sizes holder of the developer caches over a repository that answers at once or when
// told: a walk that ends before it could suspend must still be published, a re-measure too,
// and a walk overtaken by a newer one is dropped.
#include "core/state/provider_container.h"
#include "features/dev_caches/presentation/providers/dev_cache_sizes_notifier.h"
#include "features/dev_caches/presentation/providers/dev_caches_providers.h"
#include "support/gate.h"
#include "support/no_retries.h"

#include <QtTest>

#include <qcoro/qcorosignal.h>

using namespace zazo;

namespace {

DevCacheEntity cache(const QString &id) {
    DevCacheEntity entity;
    entity.definition.id = id;
    entity.definition.name = id;
    entity.paths = {QStringLiteral("/Users/dev/") + id};
    return entity;
}

// Measures a cache as many bytes as it has been asked for it so far (so a new walk gives a
// new figure); `held` caches wait for the gate, the others answer without suspending.
class FakeRepository : public DevCachesRepository {
public:
    QList<DevCacheEntity> caches;
    QSet<QString> held;
    test::Gate gate;
    QMap<QString, int> asked;

    QCoro::Task<DevCacheListEntity> getDevCaches() override { co_return DevCacheListEntity{caches, {}, {}}; }
    QCoro::Task<DevCacheSize> measure(DevCacheEntity cache, CancellationToken) override {
        const int bytes = ++asked[cache.id()];
        if (held.contains(cache.id())) co_await qCoro(&gate, &test::Gate::opened);
        DevCacheSize size;
        size.total.bytes = bytes;
        co_return size;
    }
    QCoro::Task<ToolActivity> activity(QList<RunningProcess>) override { co_return ToolActivity::idle; }
    bool hasProgram(const QString &) override { return false; }
    QCoro::Task<CleanCommandOutcome> runCleanCommand(CleanCommand, CancellationToken) override { co_return CleanCommandOutcome{}; }
    QCoro::Task<FileOutcome> moveToTrash(QString) override { co_return FileOutcome::failure(QStringLiteral("never")); }
    QCoro::Task<FileOutcome> makeOwnerWritable(QString) override { co_return FileOutcome::success(); }
};

// id → measured bytes (-1 while being measured).
QMap<QString, qint64> figures(const DevCacheSizes &sizes) {
    QMap<QString, qint64> out;
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) out.insert(it.key(), it->size ? it->size->total.bytes : -1);
    return out;
}

} // namespace

class TestDevCacheSizes : public QObject {
    Q_OBJECT

private slots:
    void walksThatEndAtOnceOrLaterAreAllPublished() {
        auto repository = std::make_shared<FakeRepository>();
        repository->caches = {cache("npm"), cache("yarn"), cache("gradle")};
        repository->held = {"yarn"};
        ProviderContainer container({devCachesRepositoryProvider.overrideWithValue(
            std::static_pointer_cast<DevCachesRepository>(repository))});
        test::noRetries(container);
        auto sub = container.listen(devCacheSizesProvider, [] {});

        QTRY_COMPARE(figures(container.read(devCacheSizesProvider)),
                     (QMap<QString, qint64>{{"npm", 1}, {"yarn", -1}, {"gradle", 1}}));
        repository->gate.open();
        QTRY_COMPARE(figures(container.read(devCacheSizesProvider)),
                     (QMap<QString, qint64>{{"npm", 1}, {"yarn", 1}, {"gradle", 1}}));

        // Measured again at once: the new figure, not the cleared one.
        container.notifier(devCacheSizesProvider).remeasure({"npm"});
        QCOMPARE(figures(container.read(devCacheSizesProvider)),
                 (QMap<QString, qint64>{{"npm", 2}, {"yarn", 1}, {"gradle", 1}}));
    }

    void aWalkOvertakenByANewerOneIsDropped() {
        auto repository = std::make_shared<FakeRepository>();
        repository->caches = {cache("yarn")};
        repository->held = {"yarn"};
        ProviderContainer container({devCachesRepositoryProvider.overrideWithValue(
            std::static_pointer_cast<DevCachesRepository>(repository))});
        test::noRetries(container);
        auto sub = container.listen(devCacheSizesProvider, [] {});
        QTRY_COMPARE(repository->asked.value("yarn"), 1);

        container.notifier(devCacheSizesProvider).remeasure({"yarn"});
        QCOMPARE(repository->asked.value("yarn"), 2);
        // One open releases both walks, the first one first: only the second one's figure
        // may stand.
        repository->gate.open();
        QTRY_COMPARE(figures(container.read(devCacheSizesProvider)), (QMap<QString, qint64>{{"yarn", 2}}));
        QTest::qWait(50);
        QCOMPARE(figures(container.read(devCacheSizesProvider)), (QMap<QString, qint64>{{"yarn", 2}}));
    }
};

QTEST_GUILESS_MAIN(TestDevCacheSizes)
#include "test_dev_cache_sizes.moc"
