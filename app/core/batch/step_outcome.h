#pragma once

#include <QString>
#include <QtGlobal>

#include <algorithm>

namespace zazo {

// How one step of a batch run ended. A failed step carries its reason: the tool's first
// error line, the system's error text, or ours. A skipped step may say why.
struct StepOutcome {
    enum class End { done, skipped, failed, stopped };

    End end = End::done;
    QString reason;
    // Bytes this step moved into the Trash, where they still take space; -1 when it moved
    // nothing there (a deletion, a clean command, a failure before any move).
    qint64 movedToTrash = -1;

    static StepOutcome done() { return {End::done, {}}; }
    // Done by moving `bytes` into the Trash.
    static StepOutcome doneIntoTrash(qint64 bytes) { return {End::done, {}, std::max<qint64>(bytes, 0)}; }
    static StepOutcome skipped(QString why = {}) { return {End::skipped, std::move(why)}; }
    static StepOutcome failed(QString reason) { return {End::failed, std::move(reason)}; }
    // Ended by the user's Stop while it ran (a clean command whose process group was ended).
    static StepOutcome stopped() { return {End::stopped, {}}; }

    // It ran to its own end, whatever that was; a stopped step did not.
    bool finished() const { return end != End::stopped; }

    bool operator==(const StepOutcome &) const = default;
};

} // namespace zazo
