/*
 * Keeps the ticked identifiers as a set that is replaced rather than edited in place, so each
 * change goes out through setState.
 */
#include "features/simulators/presentation/providers/selected_simulator_runtimes_notifier.h"

namespace zazo {

void SelectedSimulatorRuntimesNotifier::toggle(const QString &identifier) {
    QSet<QString> next = state();
    // remove() returns false for an absent identifier, so one call both tests and unticks.
    if (!next.remove(identifier)) next.insert(identifier);
    setState(std::move(next));
}

void SelectedSimulatorRuntimesNotifier::selectAll(const QStringList &identifiers) {
    setState(QSet<QString>(identifiers.cbegin(), identifiers.cend()));
}

void SelectedSimulatorRuntimesNotifier::clear() { setState({}); }

const NotifierProvider<SelectedSimulatorRuntimesNotifier>
    selectedSimulatorRuntimesProvider("selectedSimulatorRuntimesProvider");

} // namespace zazo
