/*
 * Publishes a removal run's progress as whole states: start(2, name) gives 0 of 2, two advance
 * calls give 1 and 2, and finish restores the default state.
 */
#include "features/simulators/presentation/providers/simulator_delete_progress_notifier.h"

namespace zazo {

void SimulatorDeleteProgressNotifier::start(int count, const QString &name) { setState({true, 0, count, name}); }

void SimulatorDeleteProgressNotifier::advance(const QString &name) {
    setState({true, state().current + 1, state().total, name});
}

void SimulatorDeleteProgressNotifier::finish() { setState({}); }

const NotifierProvider<SimulatorDeleteProgressNotifier>
    simulatorDeleteProgressProvider("simulatorDeleteProgressProvider");

} // namespace zazo
