#include "features/projects/data/datasources/artifact_proof_check.h"

#include <QFile>

#include <sys/stat.h>

namespace zazo {
namespace {

bool holdsFileIn(const QString &folder, const QStringList &files) {
    for (const QString &name : files) {
        struct stat status;
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
        if (::lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode)) return true;
    }
    return false;
}

} // namespace

bool artifactProofHolds(const ArtifactProof &proof, const QString &artifact, const QString &package,
                        const QString &project) {
    switch (proof.place) {
    case ArtifactProof::Place::none: return true;
    case ArtifactProof::Place::inside: return holdsFileIn(artifact, proof.files);
    case ArtifactProof::Place::besidePackage: return holdsFileIn(package, proof.files);
    case ArtifactProof::Place::packageOrAbove:
        // Up to the project's own folder, never past it: a lockfile of another project (or of
        // HOME) says nothing of this one's packages.
        for (QString folder = package;; folder = folder.section(QLatin1Char('/'), 0, -2)) {
            if (holdsFileIn(folder, proof.files)) return true;
            if (folder.size() <= project.size() || !folder.startsWith(project)) return false;
        }
    }
    return false;
}

} // namespace zazo
