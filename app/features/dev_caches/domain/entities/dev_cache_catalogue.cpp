#include "features/dev_caches/domain/entities/dev_cache_catalogue.h"

namespace zazo {
namespace {

RunningProcess named(const char *name) { return {QString::fromLatin1(name), false}; }
RunningProcess commandLine(const char *pattern) { return {QString::fromLatin1(pattern), true}; }

CleanCommand command(const char *program, QStringList arguments) {
    return {QString::fromLatin1(program), std::move(arguments), {}};
}

DevCacheDefinition deviceSupport(const char *os) {
    const QString name = QString::fromLatin1(os) + QStringLiteral(" DeviceSupport");
    return {QString::fromLatin1(os).toLower() + QStringLiteral("-device-support"),
            QStringLiteral("Xcode"),
            name,
            {QStringLiteral("Library/Developer/Xcode/") + name},
            {},
            {},
            QStringLiteral("Xcode copies a version's symbols again, for minutes, when a device running it is next connected."),
            DevCacheEntries::subfolders};
}

} // namespace

const QList<DevCacheDefinition> &devCacheCatalogue() {
    static const QList<DevCacheDefinition> catalogue{
        {QStringLiteral("xcode-archives"), QStringLiteral("Xcode"), QStringLiteral("Xcode Archives"),
         {QStringLiteral("Library/Developer/Xcode/Archives")}, {}, {},
         QStringLiteral("Archived builds and their symbols are gone: no crash symbolication or re-export of those versions."),
         DevCacheEntries::archives},
        deviceSupport("iOS"),
        deviceSupport("watchOS"),
        deviceSupport("tvOS"),
        deviceSupport("visionOS"),
        {QStringLiteral("xcode-previews"), QStringLiteral("Xcode"), QStringLiteral("Xcode Previews"),
         {QStringLiteral("Library/Developer/Xcode/UserData/Previews")}, {named("Xcode")}, {},
         QStringLiteral("Xcode builds its previews again the next time they are shown.")},
        {QStringLiteral("simulator-caches"), QStringLiteral("Xcode"), QStringLiteral("Simulator caches"),
         {QStringLiteral("Library/Developer/CoreSimulator/Caches")}, {named("Simulator")}, {},
         QStringLiteral("Simulators rebuild their caches; their next start is slower.")},
        {QString::fromLatin1(kUnavailableSimulatorsId), QStringLiteral("Xcode"),
         QStringLiteral("Unavailable simulator devices"), {}, {},
         command("xcrun", {QStringLiteral("simctl"), QStringLiteral("delete"), QStringLiteral("unavailable")}),
         QStringLiteral("Their apps and data are deleted; the runtimes they need are already gone.")},
        {QStringLiteral("swiftpm"), QStringLiteral("Apple packages"), QStringLiteral("SwiftPM"),
         {QStringLiteral("Library/Caches/org.swift.swiftpm")},
         {named("swift-build"), named("swift-package"), named("xcodebuild")}, {},
         QStringLiteral("Packages are fetched again at the next resolve.")},
        {QStringLiteral("cocoapods"), QStringLiteral("Apple packages"), QStringLiteral("CocoaPods"),
         {QStringLiteral("Library/Caches/CocoaPods")}, {},
         command("pod", {QStringLiteral("cache"), QStringLiteral("clean"), QStringLiteral("--all")}),
         QStringLiteral("Pods are downloaded again at the next pod install.")},
        {QStringLiteral("carthage"), QStringLiteral("Apple packages"), QStringLiteral("Carthage"),
         {QStringLiteral("Library/Caches/org.carthage.CarthageKit")}, {named("carthage")}, {},
         QStringLiteral("Dependencies are downloaded and built again.")},
        {QStringLiteral("npm"), QStringLiteral("JavaScript"), QStringLiteral("npm"), {QStringLiteral(".npm/_cacache")},
         {}, command("npm", {QStringLiteral("cache"), QStringLiteral("clean"), QStringLiteral("--force")}),
         QStringLiteral("Packages are downloaded again at the next install.")},
        {QStringLiteral("yarn"), QStringLiteral("JavaScript"), QStringLiteral("Yarn"),
         {QStringLiteral("Library/Caches/Yarn")}, {},
         command("yarn", {QStringLiteral("cache"), QStringLiteral("clean")}),
         QStringLiteral("Packages are downloaded again at the next install.")},
        {QStringLiteral("pnpm"), QStringLiteral("JavaScript"), QStringLiteral("pnpm"),
         {QStringLiteral("Library/pnpm/store")}, {}, command("pnpm", {QStringLiteral("store"), QStringLiteral("prune")}),
         QStringLiteral("Only packages no project uses are removed; the rest stays."), DevCacheEntries::none,
         CleanEffect::removesUnused},
        {QStringLiteral("bun"), QStringLiteral("JavaScript"), QStringLiteral("Bun"),
         {QStringLiteral(".bun/install/cache")}, {named("bun")}, {},
         QStringLiteral("Packages are downloaded again at the next install.")},
        {QStringLiteral("gradle"), QStringLiteral("JVM"), QStringLiteral("Gradle"),
         {QStringLiteral(".gradle/caches"), QStringLiteral(".gradle/wrapper/dists")}, {commandLine("GradleDaemon")}, {},
         QStringLiteral("Dependencies and Gradle versions are downloaded again; the next build is slow.")},
        {QStringLiteral("maven"), QStringLiteral("JVM"), QStringLiteral("Maven"), {QStringLiteral(".m2/repository")},
         {commandLine("org.codehaus.plexus.classworlds.launcher.Launcher")}, {},
         QStringLiteral("Dependencies are downloaded again; artifacts installed only locally are lost.")},
        {QStringLiteral("cargo"), QStringLiteral("Rust"), QStringLiteral("Cargo"),
         {QStringLiteral(".cargo/registry"), QStringLiteral(".cargo/git")}, {named("cargo")}, {},
         QStringLiteral("Crates and git dependencies are downloaded again at the next build.")},
        {QStringLiteral("go-modules"), QStringLiteral("Go"), QStringLiteral("Go modules"), {QStringLiteral("go/pkg/mod")},
         {}, command("go", {QStringLiteral("clean"), QStringLiteral("-modcache")}),
         QStringLiteral("Modules are downloaded again at the next build."), DevCacheEntries::none,
         CleanEffect::emptiesFolder, true},
        {QStringLiteral("pip"), QStringLiteral("Python"), QStringLiteral("pip"), {QStringLiteral("Library/Caches/pip")},
         {}, command("pip3", {QStringLiteral("cache"), QStringLiteral("purge")}),
         QStringLiteral("Packages are downloaded, or built, again at the next install.")},
        {QStringLiteral("homebrew"), QStringLiteral("Homebrew"), QStringLiteral("Homebrew downloads"),
         {QStringLiteral("Library/Caches/Homebrew")}, {},
         // Without it, cleanup also uninstalls formulae that were installed only as dependencies.
         {QStringLiteral("brew"), {QStringLiteral("cleanup"), QStringLiteral("--prune=all")},
          {{QStringLiteral("HOMEBREW_NO_AUTOREMOVE"), QStringLiteral("1")}}},
         QStringLiteral("Downloads and old versions are removed; a reinstall downloads again."),
         DevCacheEntries::none, CleanEffect::removesUnused},
        {QStringLiteral("nuget"), QStringLiteral(".NET"), QStringLiteral("NuGet"), {QStringLiteral(".nuget/packages")},
         {named("dotnet")}, {}, QStringLiteral("Packages are restored again at the next build.")},
        {QStringLiteral("pub"), QStringLiteral("Dart & Flutter"), QStringLiteral("pub"), {QStringLiteral(".pub-cache")},
         {named("dart")}, {},
         QStringLiteral("Packages are downloaded again; globally activated tools must be activated again.")},
    };
    return catalogue;
}

QStringList devCacheGroups() {
    return {QStringLiteral("Xcode"),  QStringLiteral("JavaScript"),     QStringLiteral("JVM"),
            QStringLiteral("Rust"),   QStringLiteral("Go"),             QStringLiteral("Python"),
            QStringLiteral("Apple packages"), QStringLiteral("Homebrew"), QStringLiteral(".NET"),
            QStringLiteral("Dart & Flutter")};
}

} // namespace zazo
