#pragma once

#include "core/batch/batch_report.h"

#include <QString>

namespace zazo {

// How a removal of several entries went: how many it was asked to remove and how many of
// those stayed where they were (a refused Trash move, a deletion that failed).
struct RemovalTally {
    int failed = 0;
    int total = 0;

    // Of a removal's report: the entries it failed to remove of those it handled.
    static RemovalTally of(const BatchReport &report) { return {report.failedCount(), report.finishedCount()}; }

    bool anyFailed() const { return failed > 0; }
    // "Could not remove 1 of 3 items." for the English pages; empty when nothing failed.
    QString englishText() const;
    // "Não foi possível remover 1 de 3 itens." for the Portuguese ones; empty when nothing failed.
    QString portugueseText() const;

    bool operator==(const RemovalTally &) const = default;
};

} // namespace zazo
