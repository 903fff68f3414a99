#pragma once

#include "features/projects/domain/entities/project_ecosystem.h"

#include <QString>

namespace zazo {

// Whether `proof` holds for the artifact folder `artifact` of the package folder `package`
// in the project folder `project` (absolute paths; the package inside the project). A proof
// file counts only as a regular file, never through a link. Blocking.
bool artifactProofHolds(const ArtifactProof &proof, const QString &artifact, const QString &package,
                        const QString &project);

} // namespace zazo
