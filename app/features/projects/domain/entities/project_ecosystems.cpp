/*
 * Holds the table of project kinds: which files mark a folder as a project, and which folders
 * beside them can be rebuilt. Small helpers build the rules, either plain ones that need no
 * evidence or proven ones that name the files to look for, where to look, and the reason shown
 * when they are absent. The table is data only; matching names and checking proofs happen
 * elsewhere.
 */
#include "features/projects/domain/entities/project_ecosystems.h"

namespace zazo {
namespace {

using Place = ArtifactProof::Place;

// The empty proof defaults to Place::none with no reason, so the marker alone is enough for such a
// folder.
ArtifactRule plain(const char *path) { return {QString::fromLatin1(path), {}}; }

// `files` are alternatives, of which one is enough. `keptReason` must not be empty, because an
// empty reason is what makes an artifact cleanable.
ArtifactRule proven(const char *path, Place place, QStringList files, const char *keptReason) {
    return {QString::fromLatin1(path), {place, std::move(files), QString::fromLatin1(keptReason)}};
}

// Installed packages are rebuilt from the lockfile; without one the next install may pick
// other versions.
ArtifactRule nodeModules() {
    // In a monorepo, packages/web/node_modules is covered by a yarn.lock at the top of the
    // project, hence the search upwards. It ends at the project, so a stray lockfile above it
    // proves nothing.
    return proven("node_modules", Place::packageOrAbove,
                  {QStringLiteral("package-lock.json"), QStringLiteral("npm-shrinkwrap.json"), QStringLiteral("yarn.lock"),
                   QStringLiteral("pnpm-lock.yaml"), QStringLiteral("bun.lockb"), QStringLiteral("bun.lock")},
                  "Kept: no lockfile");
}

// A folder named venv that is no virtual environment may be anything.
ArtifactRule venv(const char *path) {
    // The file is looked for in the artifact folder, so a project with both .venv and venv has
    // each judged by its own contents.
    return proven(path, Place::inside, {QStringLiteral("pyvenv.cfg")}, "Kept: no pyvenv.cfg");
}

// A folder named build in a CMake project is a build tree only when CMake configured it.
ArtifactRule cmakeBuild(const char *path) {
    // `path` may end in '*': "cmake-build-*" covers cmake-build-debug, and each folder matched
    // needs its own cache file.
    return proven(path, Place::inside, {QStringLiteral("CMakeCache.txt")}, "Kept: no CMakeCache.txt");
}

} // namespace

const QList<ProjectEcosystem> &projectEcosystems() {
    // Built once, on the first call, and shared from then on. The same folder name may stand in
    // several rows under different rules: "build" is plain for Gradle and for Dart & Flutter but
    // needs proof for CMake.
    static const QList<ProjectEcosystem> ecosystems{
        {QStringLiteral("Node"), {QStringLiteral("package.json")},
         {nodeModules(), plain(".next"), plain(".nuxt"), plain(".turbo"), plain(".parcel-cache"), plain(".svelte-kit"),
          plain(".angular/cache")}},
        {QStringLiteral("Rust"), {QStringLiteral("Cargo.toml")}, {plain("target")}},
        {QStringLiteral("Swift"), {QStringLiteral("Package.swift")}, {plain(".build")}},
        {QStringLiteral("CocoaPods"), {QStringLiteral("Podfile")},
         {proven("Pods", Place::besidePackage, {QStringLiteral("Podfile.lock")}, "Kept: no Podfile.lock")}},
        {QStringLiteral("Gradle"),
         {QStringLiteral("build.gradle"), QStringLiteral("build.gradle.kts"), QStringLiteral("settings.gradle"),
          QStringLiteral("settings.gradle.kts")},
         {plain("build"), plain(".gradle")}},
        {QStringLiteral("Maven"), {QStringLiteral("pom.xml")}, {plain("target")}},
        {QStringLiteral("Python"),
         {QStringLiteral("pyproject.toml"), QStringLiteral("requirements.txt"), QStringLiteral("setup.py"),
          QStringLiteral("Pipfile")},
         {venv(".venv"), venv("venv"), plain(".tox"), plain(".pytest_cache"), plain(".mypy_cache"), plain(".ruff_cache")}},
        {QStringLiteral("Dart & Flutter"), {QStringLiteral("pubspec.yaml")}, {plain(".dart_tool"), plain("build")}},
        {QStringLiteral("Elixir"), {QStringLiteral("mix.exs")}, {plain("_build"), plain("deps")}},
        {QStringLiteral(".NET"), {QStringLiteral("*.csproj"), QStringLiteral("*.fsproj")}, {plain("bin"), plain("obj")}},
        {QStringLiteral("Haskell"), {QStringLiteral("stack.yaml")}, {plain(".stack-work")}},
        {QStringLiteral("Zig"), {QStringLiteral("build.zig")}, {plain("zig-cache"), plain(".zig-cache"), plain("zig-out")}},
        {QStringLiteral("CMake"), {QStringLiteral("CMakeLists.txt")}, {cmakeBuild("build"), cmakeBuild("cmake-build-*")}},
        {QStringLiteral("Unity"), {QStringLiteral("ProjectSettings/ProjectVersion.txt")},
         {plain("Library"), plain("Temp"), plain("obj")}},
    };
    return ecosystems;
}

} // namespace zazo
