#pragma once

#include "features/projects/domain/entities/project_entity.h"

#include <QString>

namespace zazo {

// Whether `artifact` of `project` may still be moved, asked right before the move: the same
// folder as listed (device and inode, not a link), its proof still holding, and git still
// letting it go. Empty when it may; otherwise the reason. Blocking.
QString recheckArtifact(const ProjectEntity &project, const ProjectArtifactEntity &artifact);

// The reason when the folder at the artifact's path is not the one that was listed.
inline const QString kArtifactChangedReason = QStringLiteral("Changed since it was listed");

} // namespace zazo
