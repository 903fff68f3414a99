#pragma once

#include "features/docker/domain/entities/docker_quit_result.h"
#include "features/docker/domain/entities/docker_reset_result.h"
#include "features/docker/domain/repositories/docker_repository.h"
#include "features/docker/presentation/providers/space_freeing_notifier.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace zazo {

struct DockerResetState {
    bool running = false;
    std::optional<DockerResetResult> result; // of the last reset; none before the first and while one runs
    std::optional<DockerQuitResult> quitFailure{}; // of the last request to quit, when it did not go through

    bool operator==(const DockerResetState &) const = default;
};

// Deletes Docker's disk image, and quits or starts Docker Desktop around it.
class DockerResetNotifier : public SpaceFreeingNotifier<DockerResetState, DockerResetResult> {
    Q_OBJECT
public:
    // Does nothing while a reset runs. Afterwards, whatever the outcome, the Docker
    // measurement and the disk figures are invalidated.
    QCoro::Task<> run();
    // Asks Docker Desktop to quit, gives it its grace (WaitSchedule), then measures Docker
    // again so that the reset can be offered. The reset result stays as it is; a request that
    // did not go through (Automation refused, no answer) is kept as quitFailure instead, and
    // nothing is measured: Docker Desktop still runs.
    QCoro::Task<> quitDockerApp();
    // Asks Docker Desktop to start, gives its engine its grace (WaitSchedule) to come up, then
    // measures Docker again, whether or not it started.
    QCoro::Task<> openDockerApp();

private:
    // Runs `command` of the repository, waits `grace` (Docker Desktop takes a moment after
    // the command returns), then invalidates the Docker measurement.
    QCoro::Task<> commandThenMeasure(QCoro::Task<> (DockerRepository::*command)(), std::chrono::milliseconds grace);
};

extern const NotifierProvider<DockerResetNotifier> dockerResetProvider;

} // namespace zazo
