#pragma once

#include "core/file_outcome.h"
#include "features/projects/domain/entities/project_ecosystem.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace zazo {

// The same folder on disk whatever name reached it.
struct FolderIdentity {
    quint64 device = 0;
    quint64 inode = 0;

    bool operator==(const FolderIdentity &) const = default;
};

// An artifact folder of a project: where it is, what made it one, and why it is kept when it
// may not be offered.
struct ProjectArtifactEntity {
    QString relativePath; // inside its project: "packages/web/node_modules"
    QString package;      // the folder holding the marker, inside the project ("" for its top)
    QString path;         // absolute
    QString kind;         // the ecosystem whose rule matched: "Node"
    ArtifactProof proof;  // checked again right before a move
    QString keptReason;   // "Kept: ..."; empty when it may be cleaned
    FolderIdentity identity;

    bool isCleanable() const { return keptReason.isEmpty(); }
    bool operator==(const ProjectArtifactEntity &) const = default;
};

// One project: the outermost folder with a marker, or the top of its git work tree, inside a
// searched folder; with every artifact folder of it and of its nested packages.
struct ProjectEntity {
    QString name;          // the folder's name
    QString path;          // absolute, as reached from its searched folder
    QStringList kinds;     // in the ecosystem table's order
    QList<ProjectArtifactEntity> artifacts; // by relative path
    // Folders inside the project whose files say nothing of the user's work: every .git in
    // it (artifacts are left out on their own). Relative, like the artifacts.
    QStringList nonSourceFolders;
    FolderIdentity identity;

    bool operator==(const ProjectEntity &) const = default;
};

// A folder the projects are looked for in.
struct SearchedFolderEntity {
    QString path;       // absolute, as the list names it
    bool isDefault = false;
    bool exists = false; // a folder, or a link to one
    FolderIdentity identity;

    bool operator==(const SearchedFolderEntity &) const = default;
};

// The folders to search, in the list's order (defaults first): the defaults that exist and
// every folder the user added, existing or not; a folder reached again by another name is
// left out.
struct SearchedFoldersEntity {
    QList<SearchedFolderEntity> folders;

    QList<SearchedFolderEntity> existing() const {
        QList<SearchedFolderEntity> found;
        for (const SearchedFolderEntity &folder : folders)
            if (folder.exists) found.append(folder);
        return found;
    }
    bool operator==(const SearchedFoldersEntity &) const = default;
};

// What discovery found: the projects that have at least one artifact folder, ordered by path.
struct ProjectListEntity {
    QList<ProjectEntity> projects;

    bool operator==(const ProjectListEntity &) const = default;
};

} // namespace zazo
