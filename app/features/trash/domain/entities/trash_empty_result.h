#pragma once

#include "core/batch/batch_report.h"

#include <QString>

namespace zazo {

// How asking Finder to empty the Trash ended.
struct TrashEmptyResult {
    enum class Kind {
        emptied,
        automationRefused,   // the user did not allow the program to control Finder
        finderStillEmptying, // Finder's own time limit passed while it was still at work
        failed,              // anything else; `detail` is osascript's first error line
    };

    Kind kind = Kind::emptied;
    QString detail;

    // What the page says about it; empty when emptied.
    QString text(PageLanguage language) const;

    // From osascript's exit code and standard error (apple_event_errors.h).
    static TrashEmptyResult fromOsascript(int exitCode, const QString &stderrText, const QString &firstErrorLine);

    bool operator==(const TrashEmptyResult &) const = default;
};

} // namespace zazo
