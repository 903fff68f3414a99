#pragma once

#include "core/batch/batch_report.h"

#include <QString>

namespace zazo {

// How one `xcrun simctl runtime delete` ended: removed, or why not (the first line the tool
// wrote to standard error, or why it could not run or did not finish).
struct SimulatorRuntimeDeletion {
    bool removed = false;
    QString error;

    bool operator==(const SimulatorRuntimeDeletion &) const = default;
};

// How a removal run ended: how many of how many runtimes the tool did not remove, and why the
// first of them failed.
struct SimulatorRemovalReport {
    int failed = 0;
    int total = 0;
    QString firstError;

    // "Falha ao remover 1 de 2 runtime(s): error: busy"; empty when nothing failed.
    QString text() const;

    // Of a removal run's report: the runtimes it failed to remove of those it handled.
    static SimulatorRemovalReport of(const BatchReport &report);

    bool operator==(const SimulatorRemovalReport &) const = default;
};

} // namespace zazo
