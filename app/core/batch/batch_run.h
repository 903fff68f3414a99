#pragma once

#include "core/async/cancellation_token.h"
#include "core/batch/batch_report.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace zazo {

class BatchProgressNotifier;

// One step of a user's clean: a Trash move, a deletion, a runtime removal, a tool's clean
// command. `run` gets the run's stop token: a step that can be ended part-way (a clean
// command) ends when it is cancelled and answers stopped; a step that must never be cut (a
// Trash move, a tree removal, a runtime deletion) ignores it and finishes.
struct BatchStep {
    QString name;
    std::function<QCoro::Task<StepOutcome>(CancellationToken stop)> run;
};

// Runs the steps one at a time, in order, publishing progress on `progress` (start, one
// advance per step that ended, reset at the end). A Failure raised by a step makes that step
// failed with the failure's message as its reason; a Cancelled makes it stopped. Once the
// user has asked to stop, no later step starts; nor once `progress` is gone with its
// container. Any other exception is a programming fault:
// the progress is reset and the exception leaves the run. An empty list publishes nothing.
QCoro::Task<BatchReport> runBatch(QList<BatchStep> steps, QPointer<BatchProgressNotifier> progress);

} // namespace zazo
