#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zazo {

// What must hold before an artifact folder may be offered: one of `files` found where
// `place` says. Without it the folder may hold what cannot be rebuilt (a node_modules
// without a lockfile resolves to other versions next time), and it is listed with `keptReason`.
struct ArtifactProof {
    enum class Place {
        none,            // nothing needed
        inside,          // in the artifact folder itself (a venv's pyvenv.cfg)
        besidePackage,   // in the folder holding the marker (Podfile.lock beside the Podfile)
        packageOrAbove,  // there or in an enclosing folder of the same project (a monorepo's lockfile)
    };
    Place place = Place::none;
    QStringList files;
    QString keptReason;

    bool operator==(const ArtifactProof &) const = default;
};

// An artifact folder a project of some kind may have, relative to the folder holding the
// marker ("node_modules", ".angular/cache"). A trailing '*' matches any rest of the name
// ("cmake-build-*", one level only).
struct ArtifactRule {
    QString path;
    ArtifactProof proof;

    bool operator==(const ArtifactRule &) const = default;
};

// One kind of project: the files that make a folder one ("*.csproj" matches by suffix, a
// path with '/' must exist below the folder) and the artifact folders it may have.
struct ProjectEcosystem {
    QString kind;
    QStringList markers;
    QList<ArtifactRule> artifacts;

    bool operator==(const ProjectEcosystem &) const = default;
};

} // namespace zazo
