#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace zazo {

struct ProcessResult {
    int exitCode = 0;    // -1 when the program crashed
    QString stdoutText;  // decoded in the system's encoding
    QString stderrText;

    bool operator==(const ProcessResult &) const = default;
};

// The one way the program runs an external tool: by name (looked up in the inherited PATH)
// or absolute path, with an argument list and never through a shell, with the environment
// passed on unchanged. Both output streams are captured whole and the call resumes when the
// process has ended. A program that cannot be started raises ProcessStartFailure at once.
// What a non-zero exit code means is the caller's business.
QCoro::Task<ProcessResult> runProcess(QString program, QStringList arguments);

} // namespace zazo
