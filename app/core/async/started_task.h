#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace zazo {

// Starts `task` without waiting for it. A failure that escapes it is reported as a warning
// in zazo.task, shown by default, with `what` ("Docker prune failed: …") instead of
// vanishing with the task.
void startTask(QCoro::Task<> task, QString what);

} // namespace zazo
