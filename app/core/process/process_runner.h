#pragma once

#include "core/async/cancellation_token.h"

#include <QLoggingCategory>
#include <QMap>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace zazo {

// Every command run, its exit code, duration and the start of its standard error; silent
// unless switched on with QT_LOGGING_RULES="zazo.process.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcProcess)

struct ProcessResult {
    int exitCode = 0;    // -1 when the program crashed, ran out of time or was stopped
    QString stdoutText;  // decoded in the system's encoding
    QString stderrText;
    bool stopped = false; // ended because the caller's stop token was cancelled

    // The first line of standard error that holds more than white space, trimmed: what a
    // tool says about why it failed ("error: busy"). Empty when it said nothing.
    QString firstErrorLine() const;

    bool operator==(const ProcessResult &) const = default;
};

// What a few callers need beyond program and arguments. By default a tool runs in the
// program's working directory with the environment passed on unchanged.
struct ProcessOptions {
    // A tool that writes beside itself needs a folder it may write to: an app started from
    // Finder has the read-only "/" as its working directory.
    QString workingDirectory;
    // Variables set for this tool only, on top of the inherited environment.
    QMap<QString, QString> extraEnvironment;
    // A tool that asks a question must not wait for an answer nobody can give.
    bool closeStdin = false;
    // Once cancelled, the tool and its process group are ended as a time limit ends them,
    // and the result says `stopped`.
    CancellationToken stop;
};

// The one way the program runs an external tool: by name or absolute path (findProgram():
// the system's own tools from the system folders first, every other tool from the inherited
// PATH, then the standard tool folders), with an argument list and never through a shell,
// with the environment passed on unchanged but for PATH, which gets the standard tool
// folders appended (toolSearchPath()), and for what `options` adds. Both output streams are
// captured whole and the call resumes when the process has ended. A program that cannot be
// started raises ProcessStartFailure at once. What a non-zero exit code means is the
// caller's business.
//
// With a time limit the child runs in a process group of its own; when the limit passes the
// whole group is sent SIGTERM, then SIGKILL after a short grace, the child is reaped, and the
// result is exit code -1 with the standard error "<program> não respondeu em <N> s". Tools
// that can hang (df on a dead network share, docker on a wedged engine) must pass one.
//
// A tool that could wait for input (a confirmation, a shim's download prompt) must get
// `closeStdin`: otherwise it waits on a pipe nobody writes to until its time limit.
QCoro::Task<ProcessResult> runProcess(QString program, QStringList arguments,
                                      std::optional<std::chrono::milliseconds> timeLimit = std::nullopt,
                                      ProcessOptions options = {});

// The standard error text of a call that ran out of time.
QString timedOutText(const QString &program, std::chrono::milliseconds timeLimit);

} // namespace zazo
