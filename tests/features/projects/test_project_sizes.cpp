// The figures holder of the projects over a repository that answers at once or when told:
// each walk's figure is published as it ends, a project whose listing changed is measured
// again with its older walks cancelled, one that went away has its walks cancelled, and the
// others keep their figures without a new walk.
#include "core/state/provider_container.h"
#include "features/projects/presentation/providers/project_sizes_notifier.h"
#include "features/projects/presentation/providers/projects_providers.h"
#include "support/gate.h"
#include "support/no_retries.h"

#include <QtTest>

#include <qcoro/qcorosignal.h>

using namespace zazo;

namespace {

ProjectEntity project(const QString &name, const QStringList &artifacts) {
    ProjectEntity entity;
    entity.name = name;
    entity.path = QStringLiteral("/Users/dev/Developer/") + name;
    for (const QString &relative : artifacts) {
        ProjectArtifactEntity artifact;
        artifact.relativePath = relative;
        artifact.path = entity.path + QLatin1Char('/') + relative;
        entity.artifacts.append(artifact);
    }
    return entity;
}

// Measures an artifact as 100 bytes per letter of its name, dates every project on the day
// its walk was asked for (counted from 2025-01-01); walks of `held` paths wait for the gate.
class FakeRepository : public ProjectsRepository {
public:
    QList<ProjectEntity> projects;
    QSet<QString> held;
    test::Gate gate;
    QMap<QString, int> asked; // artifact path or project path → walks asked for
    QList<CancellationToken> tokens;

    QCoro::Task<SearchedFoldersEntity> searchedFolders() override { co_return SearchedFoldersEntity{}; }
    void addSearchedFolder(QString) override {}
    void removeSearchedFolder(QString) override {}
    QCoro::Task<ProjectListEntity> findProjects(SearchedFoldersEntity, CancellationToken) override {
        co_return ProjectListEntity{projects};
    }
    QCoro::Task<qint64> measureArtifact(ProjectEntity, ProjectArtifactEntity artifact, CancellationToken cancel) override {
        ++asked[artifact.path];
        tokens.append(cancel);
        if (held.contains(artifact.path)) co_await qCoro(&gate, &test::Gate::opened);
        co_return qint64(artifact.relativePath.size() * 100);
    }
    QCoro::Task<QDateTime> lastActive(ProjectEntity project, CancellationToken cancel) override {
        const int count = ++asked[project.path];
        tokens.append(cancel);
        if (held.contains(project.path)) co_await qCoro(&gate, &test::Gate::opened);
        co_return QDateTime(QDate(2025, 1, count), QTime(12, 0), Qt::UTC);
    }
    QCoro::Task<FileOutcome> moveArtifactToTrash(ProjectEntity, ProjectArtifactEntity) override {
        co_return FileOutcome{};
    }

    int cancelledWalks() const {
        return int(std::count_if(tokens.cbegin(), tokens.cend(), [](const CancellationToken &t) { return t.isCancelled(); }));
    }
};

// "name: day / bytes bytes ..." with "?" for a figure still being walked.
QStringList figures(const ProjectSizes &sizes) {
    QStringList lines;
    for (const ProjectMeasurement &measurement : sizes) {
        QString line = measurement.project.name + ": "
                       + (measurement.lastActive ? measurement.lastActive->toString("dd") : QStringLiteral("?")) + " /";
        for (const std::optional<qint64> &bytes : measurement.artifactBytes)
            line += " " + (bytes ? QString::number(*bytes) : QStringLiteral("?"));
        lines.append(line);
    }
    return lines;
}

} // namespace

class TestProjectSizes : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeRepository> repository_;
    std::unique_ptr<ProviderContainer> container_;

    void start(QList<ProjectEntity> projects, QSet<QString> held) {
        repository_ = std::make_shared<FakeRepository>();
        repository_->projects = std::move(projects);
        repository_->held = std::move(held);
        container_ = std::make_unique<ProviderContainer>(std::vector<Override>{
            projectsRepositoryProvider.overrideWithValue(std::static_pointer_cast<ProjectsRepository>(repository_))});
        test::noRetries(*container_);
    }
    ProjectSizes sizes() { return container_->read(projectSizesProvider); }

private slots:
    void cleanup() {
        container_.reset();
        repository_.reset();
    }

    void figuresFillInAsTheirWalksEnd() {
        start({project("web", {"node_modules", ".next"}), project("rusty", {"target"})},
              {"/Users/dev/Developer/web/.next", "/Users/dev/Developer/rusty"});
        auto sub = container_->listen(projectSizesProvider, [] {});

        QTRY_COMPARE(figures(sizes()), (QStringList{"rusty: ? / 600", "web: 01 / 1200 ?"}));
        QVERIFY(!sizes().value("/Users/dev/Developer/web").isComplete());
        repository_->gate.open();
        QTRY_COMPARE(figures(sizes()), (QStringList{"rusty: 01 / 600", "web: 01 / 1200 500"}));
        QVERIFY(sizes().value("/Users/dev/Developer/web").isComplete());
        QCOMPARE(sizes().value("/Users/dev/Developer/web").cleanableBytes(), 1700);

        // Measured again at once: the new figures, not the cleared ones.
        repository_->held.clear();
        container_->notifier(projectSizesProvider).remeasure({"/Users/dev/Developer/rusty"});
        QTRY_COMPARE(figures(sizes()), (QStringList{"rusty: 02 / 600", "web: 01 / 1200 500"}));
    }

    void keptArtifactsAreMeasuredButNotCountedAsCleanable() {
        ProjectEntity nolock = project("nolock", {"node_modules", ".turbo"});
        nolock.artifacts[0].keptReason = QStringLiteral("Kept: no lockfile");
        start({nolock}, {});
        auto sub = container_->listen(projectSizesProvider, [] {});
        QTRY_COMPARE(figures(sizes()), (QStringList{"nolock: 01 / 1200 600"}));
        QCOMPARE(sizes().first().cleanableBytes(), 600);
    }

    void aChangedListingCancelsStaleWalksAndKeepsTheRest() {
        start({project("web", {"node_modules"}), project("rusty", {"target"}), project("old", {"build"})},
              {"/Users/dev/Developer/web/node_modules", "/Users/dev/Developer/old/build"});
        auto sub = container_->listen(projectSizesProvider, [] {});
        QTRY_COMPARE(figures(sizes()), (QStringList{"old: 01 / ?", "rusty: 01 / 600", "web: 01 / ?"}));
        QCOMPARE(repository_->cancelledWalks(), 0);

        // web gained an artifact, old went away, rusty is as it was.
        repository_->projects = {project("web", {"node_modules", ".next"}), project("rusty", {"target"})};
        repository_->held.clear();
        container_->invalidate(projectsProvider);
        QTRY_COMPARE(figures(sizes()), (QStringList{"rusty: 01 / 600", "web: 02 / 1200 500"}));
        // web's two older walks and old's two: cancelled; rusty was not walked again.
        QCOMPARE(repository_->cancelledWalks(), 4);
        QCOMPARE(repository_->asked.value("/Users/dev/Developer/rusty/target"), 1);

        // The held walks, released now, change nothing.
        repository_->gate.open();
        QTest::qWait(50);
        QCOMPARE(figures(sizes()), (QStringList{"rusty: 01 / 600", "web: 02 / 1200 500"}));
    }
};

QTEST_GUILESS_MAIN(TestProjectSizes)
#include "test_project_sizes.moc"
