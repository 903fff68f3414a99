/*
 * Holds the fixed table of developer caches: where each lies, which processes mean its tool is at
 * work, how the tool itself cleans it and what that costs the user. Small helpers turn plain
 * literals into a row's fields, and deviceSupport builds a whole row per Apple platform. The table
 * is built on the first call and shared by reference from then on. It is data only: nothing here
 * reads the disk or starts a process. A row's id must stay unique, and its group must also appear
 * in devCacheGroups.
 */
#include "features/dev_caches/domain/entities/dev_cache_catalogue.h"

namespace zazo {
namespace {

// Matches on the process name alone, which is enough for a tool that runs under its own name, such
// as cargo.
RunningProcess named(const char *name) { return {QString::fromLatin1(name), false}; }
// Matches on the whole command line. Gradle and Maven run inside a process called java, so their
// name alone would not tell them from other Java programs.
RunningProcess commandLine(const char *pattern) { return {QString::fromLatin1(pattern), true}; }

// Keeps each argument a separate word, so none needs quoting. Latin-1 reads one character per
// byte: literals given to these helpers must stay ASCII, and other text, like the dash in pnpm's
// cost, goes through QStringLiteral.
QStringList words(std::initializer_list<const char *> list) {
    QStringList result;
    for (const char *word : list) result.append(QString::fromLatin1(word));
    return result;
}

// The program is a bare name that is looked up before a clean; when it is not found, the row's
// folders go to the Trash instead. The environment is not part of the command line shown to the
// user: for Homebrew that reads "brew cleanup --prune=all", without HOMEBREW_NO_AUTOREMOVE.
CleanCommand command(const char *program, std::initializer_list<const char *> arguments,
                     QMap<QString, QString> environment = {}) {
    return {QString::fromLatin1(program), words(arguments), std::move(environment)};
}

// The suffix is joined to the tool's answer with a slash. If npm prints /Users/me/.npm, the suffix
// "_cacache" makes it /Users/me/.npm/_cacache, so the rest of npm's folder is left alone. With no
// suffix the answer itself is the folder.
LocationQuery ask(const char *program, std::initializer_list<const char *> arguments, const char *suffix = "") {
    return {QString::fromLatin1(program), words(arguments), QString::fromLatin1(suffix)};
}

const QString kDeviceSupportCost =
    QStringLiteral("Xcode copies a version's symbols again, for minutes, when a device running it is next connected.");

// Xcode keeps one folder of symbols per platform; some platforms had a folder under another
// name too (visionOS began as xrOS), and both can be there.
DevCacheDefinition deviceSupport(const char *os, const char *otherName = nullptr) {
    // This is both the title shown and the folder's name on disk, so the platform must be spelled
    // as Xcode spells it.
    const QString name = QString::fromLatin1(os) + QStringLiteral(" DeviceSupport");
    QStringList folders{QStringLiteral("Library/Developer/Xcode/") + name};
    // Both folders belong to one row: visionOS lists "visionOS DeviceSupport" and "xrOS
    // DeviceSupport" together.
    if (otherName)
        folders.append(QStringLiteral("Library/Developer/Xcode/") + QString::fromLatin1(otherName)
                       + QStringLiteral(" DeviceSupport"));
    // The id comes from the platform's main name only: "visionOS" gives "visionos-device-support",
    // whatever the other name is. With no clean command, these folders can only go to the Trash,
    // and the subfolders setting lets a user pick single versions.
    return {.id = QString::fromLatin1(os).toLower() + QStringLiteral("-device-support"),
            .group = QStringLiteral("Xcode"),
            .name = name,
            .folders = folders,
            .cost = kDeviceSupportCost,
            .entries = DevCacheEntries::subfolders};
}

// Shared by the rows whose packages simply come back with an install; caches that lose more, or
// are refilled otherwise, carry their own text.
const QString kDownloadedAgain = QStringLiteral("Packages are downloaded again at the next install.");

} // namespace

// Fields must be named in the order DevCacheDefinition declares them, and one left out keeps its
// default. That matters most for the effect: by default a command must shrink the folder, so 500
// MB before and 500 MB after counts as a failure. pnpm and Homebrew are marked removesUnused
// because they may rightly find nothing to remove. Rows with a location still name their usual
// folder, for when the tool is not found, and they ask the same program that cleans.
const QList<DevCacheDefinition> &devCacheCatalogue() {
    // Built once, on the first call, which C++ makes thread-safe. The rows copy the cost strings
    // above, so that call must not come from another file's static initialiser, which could run
    // before those strings exist.
    static const QList<DevCacheDefinition> catalogue{
        {.id = QStringLiteral("xcode-archives"),
         .group = QStringLiteral("Xcode"),
         .name = QStringLiteral("Xcode Archives"),
         .folders = {QStringLiteral("Library/Developer/Xcode/Archives")},
         .cost = QStringLiteral("Archived builds and their symbols are gone: no crash symbolication or re-export of "
                                "those versions."),
         .entries = DevCacheEntries::archives},
        deviceSupport("iOS"),
        deviceSupport("watchOS"),
        deviceSupport("tvOS"),
        deviceSupport("visionOS", "xrOS"),
        deviceSupport("macOS"),
        {.id = QStringLiteral("xcode-previews"),
         .group = QStringLiteral("Xcode"),
         .name = QStringLiteral("Xcode Previews"),
         .folders = {QStringLiteral("Library/Developer/Xcode/UserData/Previews")},
         .running = {named("Xcode")},
         .cost = QStringLiteral("Xcode builds its previews again the next time they are shown.")},
        {.id = QStringLiteral("simulator-caches"),
         .group = QStringLiteral("Xcode"),
         .name = QStringLiteral("Simulator caches"),
         .folders = {QStringLiteral("Library/Developer/CoreSimulator/Caches")},
         .running = {named("Simulator")},
         .cost = QStringLiteral("Simulators rebuild their caches; their next start is slower.")},
        {.id = QString::fromLatin1(kUnavailableSimulatorsId),
         .group = QStringLiteral("Xcode"),
         .name = QStringLiteral("Unavailable simulator devices"),
         .clean = command("xcrun", {"simctl", "delete", "unavailable"}),
         .cost = QStringLiteral("Their apps and data are deleted; the runtimes they need are already gone.")},
        {.id = QStringLiteral("swiftpm"),
         .group = QStringLiteral("Apple packages"),
         .name = QStringLiteral("SwiftPM"),
         .folders = {QStringLiteral("Library/Caches/org.swift.swiftpm")},
         .running = {named("swift-build"), named("swift-package"), named("xcodebuild")},
         .cost = QStringLiteral("Packages are fetched again at the next resolve.")},
        {.id = QStringLiteral("cocoapods"),
         .group = QStringLiteral("Apple packages"),
         .name = QStringLiteral("CocoaPods"),
         .folders = {QStringLiteral("Library/Caches/CocoaPods")},
         .clean = command("pod", {"cache", "clean", "--all"}),
         .cost = QStringLiteral("Pods are downloaded again at the next pod install.")},
        {.id = QStringLiteral("carthage"),
         .group = QStringLiteral("Apple packages"),
         .name = QStringLiteral("Carthage"),
         .folders = {QStringLiteral("Library/Caches/org.carthage.CarthageKit")},
         .running = {named("carthage")},
         .cost = QStringLiteral("Dependencies are downloaded and built again.")},
        {.id = QStringLiteral("npm"),
         .group = QStringLiteral("JavaScript"),
         .name = QStringLiteral("npm"),
         .folders = {QStringLiteral(".npm/_cacache")},
         .clean = command("npm", {"cache", "clean", "--force"}),
         .cost = kDownloadedAgain,
         .location = ask("npm", {"config", "get", "cache"}, "_cacache")},
        {.id = QStringLiteral("yarn"),
         .group = QStringLiteral("JavaScript"),
         .name = QStringLiteral("Yarn"),
         .folders = {QStringLiteral("Library/Caches/Yarn")},
         .clean = command("yarn", {"cache", "clean"}),
         .cost = kDownloadedAgain,
         .location = ask("yarn", {"cache", "dir"})},
        // Yarn 2 and later keep one global cache of zip files; `yarn` may well be the classic
        // one, whose clean would empty another folder.
        {.id = QStringLiteral("yarn-berry"),
         .group = QStringLiteral("JavaScript"),
         .name = QStringLiteral("Yarn Berry"),
         .folders = {QStringLiteral(".yarn/berry/cache")},
         .cost = kDownloadedAgain},
        {.id = QStringLiteral("pnpm"),
         .group = QStringLiteral("JavaScript"),
         .name = QStringLiteral("pnpm"),
         .folders = {QStringLiteral("Library/pnpm/store")},
         .clean = command("pnpm", {"store", "prune"}),
         .cost = QStringLiteral("Removes packages no project links to — on APFS usually most of the store. Projects "
                                "reinstall what they need."),
         .effect = CleanEffect::removesUnused,
         .location = ask("pnpm", {"store", "path"})},
        {.id = QStringLiteral("pnpm-metadata"),
         .group = QStringLiteral("JavaScript"),
         .name = QStringLiteral("pnpm metadata"),
         .folders = {QStringLiteral("Library/Caches/pnpm")},
         .cost = QStringLiteral("Package lists are downloaded again at the next install.")},
        {.id = QStringLiteral("bun"),
         .group = QStringLiteral("JavaScript"),
         .name = QStringLiteral("Bun"),
         .folders = {QStringLiteral(".bun/install/cache")},
         .running = {named("bun")},
         .cost = kDownloadedAgain},
        {.id = QStringLiteral("gradle"),
         .group = QStringLiteral("JVM"),
         .name = QStringLiteral("Gradle"),
         .folders = {QStringLiteral(".gradle/caches"), QStringLiteral(".gradle/wrapper/dists")},
         .running = {commandLine("GradleDaemon")},
         .cost = QStringLiteral("Dependencies and Gradle versions are downloaded again; the next build is slow.")},
        {.id = QStringLiteral("maven"),
         .group = QStringLiteral("JVM"),
         .name = QStringLiteral("Maven"),
         .folders = {QStringLiteral(".m2/repository")},
         .running = {commandLine("org.codehaus.plexus.classworlds.launcher.Launcher")},
         .cost = QStringLiteral("Dependencies are downloaded again; artifacts installed only locally are lost.")},
        {.id = QStringLiteral("cargo"),
         .group = QStringLiteral("Rust"),
         .name = QStringLiteral("Cargo"),
         .folders = {QStringLiteral(".cargo/registry"), QStringLiteral(".cargo/git")},
         .running = {named("cargo")},
         .cost = QStringLiteral("Crates and git dependencies are downloaded again at the next build.")},
        {.id = QStringLiteral("go-modules"),
         .group = QStringLiteral("Go"),
         .name = QStringLiteral("Go modules"),
         .folders = {QStringLiteral("go/pkg/mod")},
         .clean = command("go", {"clean", "-modcache"}),
         .cost = QStringLiteral("Modules are downloaded again at the next build. When go is not found, their "
                                "read-only folders are made writable before they go to the Trash, so the Trash can "
                                "be emptied."),
         .readOnlyTree = true,
         .location = ask("go", {"env", "GOMODCACHE"})},
        {.id = QStringLiteral("go-build"),
         .group = QStringLiteral("Go"),
         .name = QStringLiteral("Go build cache"),
         .folders = {QStringLiteral("Library/Caches/go-build")},
         .clean = command("go", {"clean", "-cache"}),
         .cost = QStringLiteral("Packages and test results are built again; the next builds are slower."),
         .location = ask("go", {"env", "GOCACHE"})},
        // pip's own purge is the one of whichever pip comes first on the PATH, often an old one
        // that leaves most of today's cache: the folder goes to the Trash whole (pip keeps no
        // index of it).
        {.id = QStringLiteral("pip"),
         .group = QStringLiteral("Python"),
         .name = QStringLiteral("pip"),
         .folders = {QStringLiteral("Library/Caches/pip")},
         .cost = QStringLiteral("Packages are downloaded, or built, again at the next install.")},
        // Autoremove, on by default, would also uninstall formulae installed only as
        // dependencies: a cache clean never uninstalls anything.
        {.id = QStringLiteral("homebrew"),
         .group = QStringLiteral("Homebrew"),
         .name = QStringLiteral("Homebrew downloads"),
         .folders = {QStringLiteral("Library/Caches/Homebrew")},
         .clean = command("brew", {"cleanup", "--prune=all"},
                          {{QStringLiteral("HOMEBREW_NO_AUTOREMOVE"), QStringLiteral("1")}}),
         .cost = QStringLiteral("Downloads are removed, and so are old versions of installed formulae; no formula is "
                                "uninstalled. A reinstall downloads again."),
         .effect = CleanEffect::removesUnused,
         .location = ask("brew", {"--cache"})},
        {.id = QStringLiteral("nuget"),
         .group = QStringLiteral(".NET"),
         .name = QStringLiteral("NuGet"),
         .folders = {QStringLiteral(".nuget/packages")},
         .running = {named("dotnet")},
         .cost = QStringLiteral("Packages are restored again at the next build.")},
        {.id = QStringLiteral("pub"),
         .group = QStringLiteral("Dart & Flutter"),
         .name = QStringLiteral("pub"),
         .folders = {QStringLiteral(".pub-cache")},
         .running = {named("dart")},
         .cost = QStringLiteral("Packages are downloaded again; globally activated tools must be activated again.")},
    };
    // The reference stays valid until the program's statics are destroyed, so callers need no
    // copy.
    return catalogue;
}

// The names must match the rows' group texts letter for letter, since plain strings are all that
// links the two. A row in a new group needs its name added here as well.
QStringList devCacheGroups() {
    return {QStringLiteral("Xcode"),  QStringLiteral("JavaScript"),     QStringLiteral("JVM"),
            QStringLiteral("Rust"),   QStringLiteral("Go"),             QStringLiteral("Python"),
            QStringLiteral("Apple packages"), QStringLiteral("Homebrew"), QStringLiteral(".NET"),
            QStringLiteral("Dart & Flutter")};
}

} // namespace zazo
