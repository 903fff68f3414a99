#pragma once

#include <QString>

namespace zazo {

// How a destructive file operation (a move to the Trash, a deletion) ended: done, or why not
// in the system's own words ("Permission denied") or ours. Such operations never raise: what
// went wrong is shown next to the entry's name, not as an error state.
struct FileOutcome {
    bool done = false;
    QString reason; // empty when done

    static FileOutcome success() { return {true, {}}; }
    static FileOutcome failure(QString reason) { return {false, std::move(reason)}; }
    // The system's text for `error` (an errno value).
    static FileOutcome fromErrno(int error);

    bool operator==(const FileOutcome &) const = default;
};

} // namespace zazo
