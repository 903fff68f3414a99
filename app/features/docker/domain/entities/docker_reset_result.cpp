/*
 * Gives reset outcomes their text form and defines the ready-made results for resets that free
 * nothing.
 */
#include "features/docker/domain/entities/docker_reset_result.h"

namespace zazo {

// The switch has no default, so a compiler can warn when a new outcome lacks its case. The return
// after it serves only values outside the enumeration.
QString toString(DockerResetOutcome outcome) {
    switch (outcome) {
    case DockerResetOutcome::success: return QStringLiteral("DockerResetOutcome.success");
    case DockerResetOutcome::dockerRunning: return QStringLiteral("DockerResetOutcome.dockerRunning");
    case DockerResetOutcome::notFound: return QStringLiteral("DockerResetOutcome.notFound");
    case DockerResetOutcome::failed: return QStringLiteral("DockerResetOutcome.failed");
    case DockerResetOutcome::checkFailed: return QStringLiteral("DockerResetOutcome.checkFailed");
    }
    return QStringLiteral("DockerResetOutcome.failed");
}

// The third field, detail, keeps its empty default in these three.
const DockerResetResult DockerResetResult::dockerRunning{DockerResetOutcome::dockerRunning, 0};
const DockerResetResult DockerResetResult::notFound{DockerResetOutcome::notFound, 0};
const DockerResetResult DockerResetResult::failed{DockerResetOutcome::failed, 0};

} // namespace zazo
