#pragma once

#include <QString>

namespace zazo {

// How one step of a batch run ended. A failed step carries its reason: the tool's first
// error line, the system's error text, or ours. A skipped step may say why.
struct StepOutcome {
    enum class End { done, skipped, failed, stopped };

    End end = End::done;
    QString reason;

    static StepOutcome done() { return {End::done, {}}; }
    static StepOutcome skipped(QString why = {}) { return {End::skipped, std::move(why)}; }
    static StepOutcome failed(QString reason) { return {End::failed, std::move(reason)}; }
    // Ended by the user's Stop while it ran (a clean command whose process group was ended).
    static StepOutcome stopped() { return {End::stopped, {}}; }

    // It ran to its own end, whatever that was; a stopped step did not.
    bool finished() const { return end != End::stopped; }

    bool operator==(const StepOutcome &) const = default;
};

} // namespace zazo
