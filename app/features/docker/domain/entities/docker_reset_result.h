#pragma once

#include <QString>
#include <QtGlobal>

namespace zazo {

// How a disk-image reset ended.
enum class DockerResetOutcome {
    success,       // the disk image was deleted
    dockerRunning, // Docker was running; nothing was touched
    notFound,      // no disk image was found; nothing was touched
    failed,        // a deletion failed
};

// "DockerResetOutcome." followed by the value's name.
QString toString(DockerResetOutcome outcome);

struct DockerResetResult {
    DockerResetOutcome outcome = DockerResetOutcome::failed;
    qint64 freedBytes = 0; // 0 for every outcome but success

    // The results that free nothing.
    static const DockerResetResult dockerRunning;
    static const DockerResetResult notFound;
    static const DockerResetResult failed;

    bool operator==(const DockerResetResult &) const = default;
};

} // namespace zazo
