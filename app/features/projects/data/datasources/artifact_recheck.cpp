#include "features/projects/data/datasources/artifact_recheck.h"

#include "features/projects/data/datasources/artifact_proof_check.h"
#include "features/projects/data/datasources/git_ignore_check.h"

#include <QFile>

#include <sys/stat.h>

namespace zazo {

QString recheckArtifact(const ProjectEntity &project, const ProjectArtifactEntity &artifact) {
    if (!artifact.isCleanable()) return artifact.keptReason;
    struct stat status;
    const QByteArray native = QFile::encodeName(artifact.path);
    if (::lstat(native.constData(), &status) != 0 || !S_ISDIR(status.st_mode)
        || FolderIdentity{quint64(status.st_dev), quint64(status.st_ino)} != artifact.identity)
        return kArtifactChangedReason;
    const QString package = artifact.package.isEmpty() ? project.path : project.path + QLatin1Char('/') + artifact.package;
    if (!artifactProofHolds(artifact.proof, artifact.path, package, project.path)) return artifact.proof.keptReason;
    // Opened afresh: the ignore rules or the index may have changed since the listing.
    GitIgnoreCheck git;
    return git.keptReason(artifact.path);
}

} // namespace zazo
