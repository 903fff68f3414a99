#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace zazo {

// A process whose presence means the tool is at work: matched on the process name alone, or
// on the whole command line (a Gradle daemon's process is `java`).
struct RunningProcess {
    QString pattern;
    bool fullCommandLine = false;

    bool operator==(const RunningProcess &) const = default;
};

// The tool's own way to empty its cache; an empty program means it has none.
struct CleanCommand {
    QString program;
    QStringList arguments;
    QMap<QString, QString> environment; // set for this command only

    bool isEmpty() const { return program.isEmpty(); }
    bool operator==(const CleanCommand &) const = default;
};

// What a successful clean command does to the cache's folder: empties it (so a folder that
// did not shrink means the tool cleaned somewhere else), or removes only what is unused.
enum class CleanEffect { emptiesFolder, removesUnused };

// How a tool tells where it keeps its cache, configured elsewhere or not: the last line it
// prints is the folder, `suffix` is appended to it. An empty program means the tool cannot
// be asked.
struct LocationQuery {
    QString program;
    QStringList arguments;
    QString suffix; // relative, e.g. npm's packages lie in "_cacache" inside its cache

    bool isEmpty() const { return program.isEmpty(); }
    bool operator==(const LocationQuery &) const = default;
};

// How a cache's contents are offered one by one, so a user keeps the recent ones.
enum class DevCacheEntries {
    none,
    subfolders, // every folder directly inside (DeviceSupport versions)
    archives,   // the .xcarchive bundles inside the date folders
};

// One row of the catalogue: a developer tool's cache and how to clean it.
struct DevCacheDefinition {
    QString id;
    QString group;
    QString name;
    QStringList folders; // relative to HOME
    QList<RunningProcess> running;
    CleanCommand clean;
    QString cost; // what cleaning it costs, one line
    DevCacheEntries entries = DevCacheEntries::none;
    CleanEffect effect = CleanEffect::emptiesFolder;
    // Its folders are read-only by design (Go's module cache): made writable for their owner
    // before they go to the Trash, so the Trash can be emptied.
    bool readOnlyTree = false;
    // Asked, when its program is found, instead of trusting `folders`.
    LocationQuery location;

    bool operator==(const DevCacheDefinition &) const = default;
};

// A part of a cache that can be cleaned on its own: an archive, a DeviceSupport version.
struct DevCacheEntry {
    QString name;
    QString path; // absolute

    bool operator==(const DevCacheEntry &) const = default;
};

// A cache present on this Mac: its catalogue row, the folders of it that exist (where its
// tool said it keeps them, when it was asked) and its entries, newest first.
struct DevCacheEntity {
    DevCacheDefinition definition;
    QStringList paths; // absolute, existing
    QList<DevCacheEntry> entries;

    const QString &id() const { return definition.id; }
    const QString &name() const { return definition.name; }
    bool operator==(const DevCacheEntity &) const = default;
};

// What the page lists: the caches present, in catalogue order, why the simulator devices
// could not be listed (empty when they could or when Xcode is not installed), and HOME.
struct DevCacheListEntity {
    QList<DevCacheEntity> caches;
    QString simulatorDevicesError;
    QString home; // the HOME they were found under

    bool operator==(const DevCacheListEntity &) const = default;
};

// One measured tree: its apparent size and the newest modification time the walk saw
// (invalid when it held no file).
struct DevCacheFigures {
    qint64 bytes = 0;
    QDateTime lastChanged;

    bool operator==(const DevCacheFigures &) const = default;
};

// A cache's measurement: the whole cache, and each entry by its path.
struct DevCacheSize {
    DevCacheFigures total;
    QList<DevCacheFigures> entries; // in the order of the cache's entries

    bool operator==(const DevCacheSize &) const = default;
};

} // namespace zazo
