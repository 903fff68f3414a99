#pragma once

#include <QString>

namespace zazo {

// How asking Docker Desktop to quit ended.
enum class DockerQuitOutcome {
    asked,             // the request was delivered; Docker Desktop quits on its own time
    automationRefused, // the user (or a policy) refused this program control of Docker
    failed,            // anything else: no answer in time, an error from the scripting host
};

struct DockerQuitResult {
    DockerQuitOutcome outcome = DockerQuitOutcome::asked;
    QString errorLine{}; // the first line of the tool's standard error when it failed

    bool operator==(const DockerQuitResult &) const = default;
};

} // namespace zazo
