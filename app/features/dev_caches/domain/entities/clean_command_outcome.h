#pragma once

#include <QString>

namespace zazo {

// Whether a tool is at work now; `unknown` when the process list could not be read.
enum class ToolActivity { idle, running, unknown };

// How a tool's own clean command ended.
struct CleanCommandOutcome {
    enum class Kind { notFound, succeeded, failed, stopped };
    Kind kind = Kind::notFound;
    QString error; // why it failed: the first line the tool printed on standard error, or ours

    bool operator==(const CleanCommandOutcome &) const = default;
};

} // namespace zazo
