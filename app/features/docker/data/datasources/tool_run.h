#pragma once

#include "core/process/process_runner.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace zazo {

// Runs one of the tools the Docker feature asks, within `timeLimit`. Nothing when the
// program could not be started; a run past its limit ends with exit code -1 like any other
// failed run. Every caller turns both into its neutral answer, so nothing here throws.
QCoro::Task<std::optional<ProcessResult>> runTool(QString program, QStringList arguments,
                                                  std::chrono::milliseconds timeLimit);

} // namespace zazo
