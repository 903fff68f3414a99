#pragma once

#include "core/async/cancellation_token.h"
#include "features/projects/domain/entities/project_entity.h"

#include <QStringList>

namespace zazo {

// The folders of `paths` that exist, each followed when it is a link, with their identity; a
// folder reached before by another name (a second spelling on a case-insensitive disk, a
// link to another one) is left out, and so is one that `excluded` names by another name.
// `defaults` says which of them are the usual ones. Blocking.
SearchedFoldersEntity resolveSearchedFolders(const QStringList &paths, const QStringList &defaults,
                                             const QStringList &excluded);

// How deep below a searched folder discovery looks for projects.
inline constexpr int kProjectSearchDepth = 8;

// The projects with artifact folders below `folder` (an existing searched folder), each with
// its artifacts proven or kept with their reason. The walk goes at most kProjectSearchDepth
// levels down, never follows a link, never crosses to another file system, and never enters
// .git, a bundle (.app, .xcarchive), node_modules, an artifact folder of the project it is
// in, or another of `searched` (walked for itself). Raises Cancelled once `cancel` is.
// Blocking: run it on the walk pool.
QList<ProjectEntity> discoverProjects(const SearchedFolderEntity &folder, const QList<SearchedFolderEntity> &searched,
                                      CancellationToken cancel);

} // namespace zazo
