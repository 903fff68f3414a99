/*
 * Publishes removal progress as whole new states: start(3) gives 0 of 3, two increments 2 of 3,
 * and reset the idle default.
 */
#include "features/scanner/presentation/providers/delete_progress_notifier.h"

namespace zazo {

void DeleteProgressNotifier::start(int total) { setState({0, total, true}); }

void DeleteProgressNotifier::increment() { setState({state().processed + 1, state().total, true}); }

void DeleteProgressNotifier::reset() { setState({}); }

const NotifierProvider<DeleteProgressNotifier> deleteProgressProvider("deleteProgressProvider");

} // namespace zazo
