// The projects' data source on a fixture HOME of real folders and git work trees made with
// libgit2: which projects are listed with which kinds, which artifacts are offered and which
// are kept with what reason, how the projects are dated and their artifacts measured, the
// last check before a move and the move itself. A fake `git` on PATH proves none runs.
#include "features/projects/data/datasources/project_discovery.h"
#include "features/projects/data/datasources/projects_datasource_impl.h"
#include "git_fixture.h"
#include "memory_folder_settings.h"
#include "support/await.h"
#include "support/fake_tools.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace zazo;

namespace {

QDateTime day(const char *date) {
    return QDateTime(QDate::fromString(QString::fromLatin1(date), Qt::ISODate), QTime(12, 0), Qt::UTC);
}

// The fixture HOME: projects under ~/Developer and ~/Projects, git and not, with every proof
// and every reason, a link to a project, and a project under ~/Documents.
void buildHome(const test::TempHome &home) {
    const auto file = [&home](const QString &path, qint64 size = 10) { home.writeFile(path, size); };

    // A git project whose artifacts are ignored: both offered.
    test::initGitRepository(home.path() + "/Developer/web-app", "node_modules/\n.next/\n");
    file("Developer/web-app/package.json");
    file("Developer/web-app/package-lock.json");
    file("Developer/web-app/src/index.js", 100);
    file("Developer/web-app/node_modules/react/index.js", 3000);
    file("Developer/web-app/node_modules/react/package.json", 1000);
    file("Developer/web-app/.next/cache/build.bin", 5000);

    // A monorepo: the root's lockfile proves the nested package's node_modules; a Rust
    // package inside adds its kind.
    test::initGitRepository(home.path() + "/Developer/mono", "node_modules\ntarget/\n");
    file("Developer/mono/package.json");
    file("Developer/mono/yarn.lock");
    file("Developer/mono/node_modules/.yarn-state.yml", 700);
    file("Developer/mono/packages/web/package.json");
    file("Developer/mono/packages/web/src/app.ts", 50);
    file("Developer/mono/packages/web/node_modules/vite/index.js", 2000);
    file("Developer/mono/packages/api/Cargo.toml");
    file("Developer/mono/packages/api/target/debug/api", 9000);

    // No lockfile anywhere in the project: kept.
    file("Developer/nolock/package.json");
    file("Developer/nolock/node_modules/left-pad/index.js", 400);

    // A CMake project whose build folder was committed before it was ignored, and a build
    // tree CMake never configured.
    test::initGitRepository(home.path() + "/Developer/engine", "build/\ncmake-build-*/\n");
    file("Developer/engine/CMakeLists.txt");
    file("Developer/engine/build/CMakeCache.txt", 300);
    file("Developer/engine/build/engine.o", 800);
    file("Developer/engine/cmake-build-debug/notes.txt", 20);
    test::addToGitIndex(home.path() + "/Developer/engine", {"CMakeLists.txt", "build/CMakeCache.txt"});

    // A Gradle project with a module; and a folder named build in no project at all, with a
    // project inside it.
    file("Developer/android/settings.gradle");
    file("Developer/android/app/build.gradle");
    file("Developer/android/app/build/outputs/app.apk", 6000);
    file("Developer/android/.gradle/8.5/cache.bin", 600);
    file("Developer/scratch/build/tool/Cargo.toml");
    file("Developer/scratch/build/tool/target/release/tool", 1200);

    // A Python project in git: a real virtual environment, a folder named venv that is not
    // one, and a cache git does not ignore.
    test::initGitRepository(home.path() + "/Projects/tool", ".venv/\nvenv/\n");
    file("Projects/tool/pyproject.toml");
    file("Projects/tool/.venv/pyvenv.cfg", 70);
    file("Projects/tool/.venv/lib/site.py", 900);
    file("Projects/tool/venv/lib/site.py", 900);
    file("Projects/tool/.mypy_cache/3.12/cache.json", 80);

    // Not in git.
    file("Projects/rusty/Cargo.toml");
    file("Projects/rusty/src/main.rs", 200);
    file("Projects/rusty/target/debug/rusty", 4096);
    file("Projects/ios-app/Podfile");
    file("Projects/ios-app/Pods/Alamofire/Source.swift", 500);

    // A repository libgit2 refuses to open keeps everything.
    test::initGitRepository(home.path() + "/Projects/locked", "target/\n");
    test::requireUnknownGitExtension(home.path() + "/Projects/locked");
    file("Projects/locked/Cargo.toml");
    file("Projects/locked/target/debug/locked", 100);

    // A link to a project is not followed below a searched folder; a second name of a
    // searched folder counts once; bundles are never entered.
    home.symlink(home.path() + "/Projects/rusty", "Developer/rusty-link");
    home.symlink(home.path() + "/Projects", "projects");
    file("Developer/Tools.app/Contents/Resources/package.json");
    file("Developer/Tools.app/Contents/Resources/package-lock.json");
    file("Developer/Tools.app/Contents/Resources/node_modules/x.js");

    // Documents is searched only once the user adds it.
    file("Documents/thesis-site/package.json");
    file("Documents/thesis-site/package-lock.json");
    file("Documents/thesis-site/node_modules/x.js", 10);
}

QString tilde(const QString &home, const QString &path) { return "~" + path.mid(home.size()); }

// One line per project: "~/path [Kind · Kind]", then one per artifact: "  relative: offered"
// or "  relative: Kept: ...".
QStringList describe(const QString &home, const ProjectListEntity &list) {
    QStringList lines;
    for (const ProjectEntity &project : list.projects) {
        lines.append(tilde(home, project.path) + " [" + project.kinds.join(" · ") + "]");
        for (const ProjectArtifactEntity &artifact : project.artifacts)
            lines.append("  " + artifact.relativePath + ": " + (artifact.isCleanable() ? "offered" : artifact.keptReason));
    }
    return lines;
}

const ProjectEntity *projectAt(const ProjectListEntity &list, const QString &path) {
    for (const ProjectEntity &project : list.projects)
        if (project.path == path) return &project;
    return nullptr;
}

const ProjectArtifactEntity *artifactOf(const ProjectEntity &project, const QString &relative) {
    for (const ProjectArtifactEntity &artifact : project.artifacts)
        if (artifact.relativePath == relative) return &artifact;
    return nullptr;
}

} // namespace

class TestProjectsDatasource : public QObject {
    Q_OBJECT

    ProjectListEntity find(ProjectsDatasourceImpl &source) {
        const SearchedFoldersEntity folders = test::awaitValue(source.searchedFolders());
        return test::awaitValue(source.findProjects(folders, {}));
    }

private slots:
    void listsTheProjectsWithTheirKindsAndReasons() {
        test::TempHome home;
        buildHome(home);
        test::FakeTools tools;
        tools.add("git", "");
        ProjectsDatasourceImpl source(std::make_shared<test::MemoryFolderSettings>());

        const ProjectListEntity list = find(source);
        QCOMPARE(describe(home.path(), list), (QStringList{
            "~/Developer/android [Gradle]",
            "  .gradle: offered",
            "  app/build: offered",
            "~/Developer/engine [CMake]",
            "  build: Kept: tracked by git",
            "  cmake-build-debug: Kept: no CMakeCache.txt",
            "~/Developer/mono [Node · Rust]",
            "  node_modules: offered",
            "  packages/api/target: offered",
            "  packages/web/node_modules: offered",
            "~/Developer/nolock [Node]",
            "  node_modules: Kept: no lockfile",
            "~/Developer/scratch/build/tool [Rust]",
            "  target: offered",
            "~/Developer/web-app [Node]",
            "  .next: offered",
            "  node_modules: offered",
            "~/Projects/ios-app [CocoaPods]",
            "  Pods: Kept: no Podfile.lock",
            "~/Projects/locked [Rust]",
            "  target: Kept: git repository could not be read",
            "~/Projects/rusty [Rust]",
            "  target: offered",
            "~/Projects/tool [Python]",
            "  .mypy_cache: Kept: not ignored by git",
            "  .venv: offered",
            "  venv: Kept: no pyvenv.cfg",
        }));
        QCOMPARE(list.projects.front().name, QStringLiteral("android"));
        QCOMPARE(tools.calls(), QStringList()); // no git program ran
    }

    void aHomeThatIsAGitRepositoryDoesNotMakeOneProject() {
        test::TempHome home;
        test::initGitRepository(home.path(), "node_modules/\n");
        home.writeFile("Developer/a/package.json", 1);
        home.writeFile("Developer/a/package-lock.json", 1);
        home.writeFile("Developer/a/node_modules/x.js", 1);
        home.writeFile("Developer/b/package.json", 1);
        home.writeFile("Developer/b/pnpm-lock.yaml", 1);
        home.writeFile("Developer/b/node_modules/y.js", 1);
        ProjectsDatasourceImpl source(std::make_shared<test::MemoryFolderSettings>());

        // Each project stands on its own, and HOME's own ignore rules still decide.
        QCOMPARE(describe(home.path(), find(source)), (QStringList{"~/Developer/a [Node]", "  node_modules: offered",
                                                                   "~/Developer/b [Node]", "  node_modules: offered"}));
    }

    void theWalkStopsEightLevelsBelowASearchedFolder() {
        test::TempHome home;
        home.writeFile("Developer/1/2/3/4/5/6/7/eight/Cargo.toml", 1);
        home.mkdir("Developer/1/2/3/4/5/6/7/eight/target");
        home.writeFile("Developer/1/2/3/4/5/6/7/8/nine/Cargo.toml", 1);
        home.mkdir("Developer/1/2/3/4/5/6/7/8/nine/target");
        ProjectsDatasourceImpl source(std::make_shared<test::MemoryFolderSettings>());

        QCOMPARE(describe(home.path(), find(source)),
                 (QStringList{"~/Developer/1/2/3/4/5/6/7/eight [Rust]", "  target: offered"}));
    }

    void aSearchedFolderThatIsALinkIsFollowed() {
        test::TempHome home;
        home.writeFile("Volumes/External/dev/game/Cargo.toml", 1);
        home.writeFile("Volumes/External/dev/game/target/debug/game", 1);
        home.symlink(home.path() + "/Volumes/External/dev", "Developer");
        ProjectsDatasourceImpl source(std::make_shared<test::MemoryFolderSettings>());

        const ProjectListEntity list = find(source);
        QCOMPARE(describe(home.path(), list), (QStringList{"~/Developer/game [Rust]", "  target: offered"}));
    }

    void lastActiveLeavesArtifactsAndGitOut() {
        test::TempHome home;
        buildHome(home);
        // Sources dated in the past; artifacts (kept ones too) and .git, written now, later.
        for (const char *path : {"Developer/mono/package.json", "Developer/mono/yarn.lock",
                                 "Developer/mono/packages/web/package.json", "Developer/mono/packages/api/Cargo.toml",
                                 "Developer/mono/.gitignore"})
            home.setModified(path, day("2024-03-01"));
        home.setModified("Developer/mono/packages/web/src/app.ts", day("2024-05-20"));
        home.writeFile("Developer/mono/packages/web/.git/HEAD", 1); // a nested repository's own files
        for (const char *path : {"Developer/nolock/package.json"}) home.setModified(path, day("2023-11-02"));
        home.setModified("Developer/nolock/node_modules/left-pad/index.js", day("2025-01-01")); // a kept artifact
        ProjectsDatasourceImpl source(std::make_shared<test::MemoryFolderSettings>());
        ProjectListEntity list = find(source);
        // The nested repository is found again with its .git in the project's list.
        const ProjectEntity *mono = projectAt(list, home.path() + "/Developer/mono");
        QVERIFY(mono);
        QCOMPARE(mono->nonSourceFolders, (QStringList{".git", "packages/web/.git"}));

        QCOMPARE(test::awaitValue(source.lastActive(*mono, {})), day("2024-05-20"));
        const ProjectEntity *nolock = projectAt(list, home.path() + "/Developer/nolock");
        QCOMPARE(test::awaitValue(source.lastActive(*nolock, {})), day("2023-11-02"));
    }

    void aProjectWithoutFilesOfItsOwnHasNoDate() {
        test::TempHome home;
        home.mkdir("Projects/empty/target/debug");
        home.writeFile("Projects/empty/target/debug/out", 10);
        home.writeFile("Projects/empty/Cargo.toml", 0);
        ProjectsDatasourceImpl source(std::make_shared<test::MemoryFolderSettings>());
        ProjectListEntity list = find(source);
        QCOMPARE(list.projects.size(), 1);
        QDir(home.path() + "/Projects/empty").remove("Cargo.toml");
        QCOMPARE(test::awaitValue(source.lastActive(list.projects.front(), {})), QDateTime());
    }

    void measuresEachArtifactOnItsOwn() {
        test::TempHome home;
        buildHome(home);
        ProjectsDatasourceImpl source(std::make_shared<test::MemoryFolderSettings>());
        const ProjectListEntity list = find(source);
        const ProjectEntity *mono = projectAt(list, home.path() + "/Developer/mono");
        QVERIFY(mono);
        QList<qint64> sizes;
        for (const ProjectArtifactEntity &artifact : mono->artifacts)
            sizes.append(test::awaitValue(source.measureArtifact(*mono, artifact, {})));
        // The root's node_modules leaves the nested package's own out.
        QCOMPARE(sizes, (QList<qint64>{700, 9000, 2000}));

        const ProjectEntity *web = projectAt(list, home.path() + "/Developer/web-app");
        QCOMPARE(test::awaitValue(source.measureArtifact(*web, *artifactOf(*web, "node_modules"), {})), 4000);
    }

    void aCancelledWalkRaisesCancelled() {
        test::TempHome home;
        buildHome(home);
        ProjectsDatasourceImpl source(std::make_shared<test::MemoryFolderSettings>());
        const ProjectListEntity list = find(source);
        const ProjectEntity &project = list.projects.front();
        const auto measured =
            test::await(source.measureArtifact(project, project.artifacts.front(), CancellationToken::cancelled()));
        QVERIFY(isCancellation(measured.error));
        const auto dated = test::await(source.lastActive(project, CancellationToken::cancelled()));
        QVERIFY(isCancellation(dated.error));
        const auto found = test::await(
            source.findProjects(test::awaitValue(source.searchedFolders()), CancellationToken::cancelled()));
        QVERIFY(isCancellation(found.error));
    }

    void theLastCheckBeforeAMove_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unchanged") << "" << "";
        QTest::newRow("another folder in its place") << "replace" << "Changed since it was listed";
        QTest::newRow("a link in its place") << "link" << "Changed since it was listed";
        QTest::newRow("gone") << "remove" << "Changed since it was listed";
        QTest::newRow("lockfile removed") << "lockfile" << "Kept: no lockfile";
        QTest::newRow("no longer ignored") << "unignore" << "Kept: not ignored by git";
        QTest::newRow("committed since") << "commit" << "Kept: tracked by git";
    }
    void theLastCheckBeforeAMove() {
        QFETCH(QString, change);
        QFETCH(QString, reason);
        test::TempHome home;
        buildHome(home);
        home.mkdir(".Trash");
        ProjectsDatasourceImpl source(std::make_shared<test::MemoryFolderSettings>());
        const ProjectListEntity list = find(source);
        const QString project = home.path() + "/Developer/web-app";
        const ProjectEntity *web = projectAt(list, project);
        const ProjectArtifactEntity artifact = *artifactOf(*web, "node_modules");
        const ProjectArtifactEntity other = *artifactOf(*web, ".next");

        QDir dir(project);
        if (change == "replace") {
            // Renamed away first, so the new folder cannot get the old one's inode.
            QVERIFY(dir.rename("node_modules", "old_modules"));
            QVERIFY(dir.mkdir("node_modules"));
        } else if (change == "link") {
            QVERIFY(dir.rename("node_modules", "old_modules"));
            QVERIFY(QFile::link(project + "/old_modules", project + "/node_modules"));
        } else if (change == "remove") {
            QVERIFY(QDir(project + "/node_modules").removeRecursively());
        } else if (change == "lockfile") {
            QVERIFY(dir.remove("package-lock.json"));
        } else if (change == "unignore") {
            home.writeFile("Developer/web-app/.gitignore", 0);
        } else if (change == "commit") {
            test::addToGitIndex(project, {"node_modules/react/index.js"});
        }

        const FileOutcome outcome = test::awaitValue(source.moveArtifactToTrash(*web, artifact));
        QCOMPARE(outcome.reason, reason);
        QCOMPARE(outcome.done, reason.isEmpty());
        // Exactly that folder went, whole; nothing else of the project did.
        QCOMPARE(QFileInfo::exists(home.path() + "/.Trash/node_modules/react/index.js"), reason.isEmpty());
        QVERIFY(QFileInfo::exists(other.path));
        QVERIFY(QFileInfo::exists(project + "/src/index.js"));
    }

    void aKeptArtifactIsNeverMoved() {
        test::TempHome home;
        buildHome(home);
        home.mkdir(".Trash");
        ProjectsDatasourceImpl source(std::make_shared<test::MemoryFolderSettings>());
        const ProjectListEntity list = find(source);
        const ProjectEntity *nolock = projectAt(list, home.path() + "/Developer/nolock");
        const FileOutcome outcome =
            test::awaitValue(source.moveArtifactToTrash(*nolock, nolock->artifacts.front()));
        QCOMPARE(outcome, FileOutcome::failure(QStringLiteral("Kept: no lockfile")));
        QVERIFY(QFileInfo::exists(home.path() + "/Developer/nolock/node_modules/left-pad/index.js"));
    }
};

QTEST_GUILESS_MAIN(TestProjectsDatasource)
#include "test_projects_datasource.moc"
