/*
 * Derives every answer about a batch run from its recorded steps, caching nothing. The counts and
 * sums walk the list anew on each call, and the texts build on them. A text with nothing to report
 * comes back empty, so a caller can test for that instead of asking first.
 */
#include "core/batch/batch_report.h"

#include "core/format/size_text.h"

#include <algorithm>

namespace zazo {

int BatchReport::finishedCount() const {
    return int(std::count_if(steps.cbegin(), steps.cend(), [](const Step &step) { return step.outcome.finished(); }));
}

int BatchReport::failedCount() const { return int(namesEnded(StepOutcome::End::failed).size()); }

// Compares the end exactly, so a step that finished as skipped is not among the done ones.
QStringList BatchReport::namesEnded(StepOutcome::End end) const {
    QStringList names;
    for (const Step &step : steps)
        if (step.outcome.end == end) names.append(step.name);
    return names;
}

// Zero counts as a move: an empty item put into the Trash still yields a notice, while -1 means
// nothing went there.
bool BatchReport::movedToTrash() const {
    return std::any_of(steps.cbegin(), steps.cend(), [](const Step &step) { return step.outcome.movedToTrash >= 0; });
}

qint64 BatchReport::bytesMovedToTrash() const {
    qint64 bytes = 0;
    // The -1 marker must not reduce the sum: steps of -1, 300 and 200 bytes give 500, not 499.
    for (const Step &step : steps) bytes += std::max<qint64>(step.outcome.movedToTrash, 0);
    return bytes;
}

QString BatchReport::trashNotice(PageLanguage language) const {
    if (!movedToTrash()) return {};
    const QString pattern = language == PageLanguage::portuguese
                                ? QStringLiteral("Movido para a Lixeira: %1. O espaço volta quando a Lixeira for esvaziada.")
                                : QStringLiteral("Moved to the Trash: %1. The space comes back when the Trash is emptied.");
    return pattern.arg(SizeText::oneDecimal(bytesMovedToTrash()));
}

QString BatchReport::stoppedText(PageLanguage language) const {
    if (!stopped) return {};
    const QString pattern = language == PageLanguage::portuguese ? QStringLiteral("Interrompido após %1 de %2.")
                                                                 : QStringLiteral("Stopped after %1 of %2.");
    // A step cut short is listed but not counted: with five steps and the third one stopped, this
    // reads 2 of 5.
    return pattern.arg(finishedCount()).arg(total);
}

QStringList BatchReport::reasonLines(PageLanguage language) const {
    QStringList lines;
    int more = 0;
    for (const Step &step : steps) {
        if (step.outcome.end != StepOutcome::End::failed) continue;
        // Past the limit, failures are only counted: seven failed steps give five lines and a
        // sixth that says 2 more.
        if (lines.size() == kReasonLinesShown) {
            ++more;
            continue;
        }
        lines.append(step.name + QStringLiteral(": ") + step.outcome.reason);
    }
    if (more > 0)
        lines.append(language == PageLanguage::portuguese ? QStringLiteral("e mais %1").arg(more)
                                                          : QStringLiteral("and %1 more").arg(more));
    return lines;
}

} // namespace zazo
