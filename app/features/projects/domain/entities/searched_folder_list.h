#pragma once

#include <QString>
#include <QStringList>

namespace zazo {

// The usual project folders, relative to HOME, in the order they are listed. Documents and
// Desktop are not among them: macOS asks the user before a program reads those.
const QStringList &defaultProjectFolders();

// The user's changes to the searched folders, as kept in the settings: folders added, and
// defaults removed (kept as exclusions, so a removed default never comes back on its own).
// Paths are absolute.
struct SearchedFolderList {
    QStringList added;
    QStringList removed;

    // The defaults under `home` not removed, then the added folders; no path twice.
    QStringList paths(const QString &home) const;
    // Adding a removed default takes its exclusion back; adding a listed folder changes nothing.
    SearchedFolderList withAdded(const QString &path, const QString &home) const;
    // A default becomes an exclusion, an added folder leaves the list.
    SearchedFolderList withRemoved(const QString &path, const QString &home) const;
    bool isDefault(const QString &path, const QString &home) const;

    bool operator==(const SearchedFolderList &) const = default;
};

} // namespace zazo
