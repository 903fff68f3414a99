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
    checkFailed,   // whether the disk is in use could not be told; nothing was touched
};

// "DockerResetOutcome." followed by the value's name.
QString toString(DockerResetOutcome outcome);

struct DockerResetResult {
    DockerResetOutcome outcome = DockerResetOutcome::failed;
    qint64 freedBytes = 0; // 0 for every outcome but success
    QString detail{};      // checkFailed: the first line the check wrote on standard error

    // The results that free nothing.
    static const DockerResetResult dockerRunning;
    static const DockerResetResult notFound;
    static const DockerResetResult failed;

    bool operator==(const DockerResetResult &) const = default;
};

} // namespace zazo
