#include "core/process/process_runner.h"

#include "core/failure.h"
#include "core/process/tool_search_path.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <qcoro/qcorotimer.h>
#include <qcoro/qcorosignal.h>

#include <memory>

#include <signal.h>
#include <unistd.h>

namespace zazo {

Q_LOGGING_CATEGORY(lcProcess, "zazo.process", QtWarningMsg)

namespace {

// A terminated tool gets this long to clean up before its group is killed outright.
constexpr int kGraceMs = 500;

// Fires settled() exactly once: when the process finished, or when it could not be started
// (which never emits finished). Awaiting QProcess::finished alone would wait forever for a
// program that does not exist.
class ProcessSettled : public QObject {
    Q_OBJECT
public:
    explicit ProcessSettled(QProcess *process) {
        connect(process, &QProcess::finished, this, &ProcessSettled::settle);
        connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                failedToStart = true;
                settle();
            }
        });
    }

    bool done = false;
    bool failedToStart = false;

Q_SIGNALS:
    void settled();

private:
    void settle() {
        if (done) return;
        done = true;
        Q_EMIT settled();
    }
};

// Ends a child's whole process group once its time is up: the tool and anything it started
// (a shell script's `sleep`, a helper process) go together, so nothing is left running.
class GroupDeadline {
public:
    GroupDeadline(qint64 groupId, std::chrono::milliseconds limit) : group_(static_cast<pid_t>(groupId)) {
        deadline_.setSingleShot(true);
        deadline_.setTimerType(Qt::PreciseTimer); // a coarse timer may fire 5 % early
        grace_.setSingleShot(true);
        QObject::connect(&deadline_, &QTimer::timeout, [this] {
            expired_ = true;
            ::kill(-group_, SIGTERM);
            grace_.start(kGraceMs);
        });
        QObject::connect(&grace_, &QTimer::timeout, [this] { ::kill(-group_, SIGKILL); });
        deadline_.start(limit);
    }

    // Called once the child itself has been reaped: whatever of its group ignored SIGTERM
    // goes now rather than after the grace.
    void finish() {
        deadline_.stop();
        if (expired_ && grace_.isActive()) {
            grace_.stop();
            ::kill(-group_, SIGKILL);
        }
    }

    bool expired() const { return expired_; }

private:
    pid_t group_;
    QTimer deadline_;
    QTimer grace_;
    bool expired_ = false;
};

QString firstLines(const QString &text, int count) {
    return text.section(QLatin1Char('\n'), 0, count - 1);
}

} // namespace

QString ProcessResult::firstErrorLine() const {
    for (const QStringView line : QStringView(stderrText).split(QLatin1Char('\n'))) {
        const QStringView trimmed = line.trimmed();
        if (!trimmed.isEmpty()) return trimmed.toString();
    }
    return {};
}

QString timedOutText(const QString &program, std::chrono::milliseconds timeLimit) {
    return program + QStringLiteral(" não respondeu em ") + QString::number(double(timeLimit.count()) / 1000.0) +
           QStringLiteral(" s");
}

QCoro::Task<ProcessResult> runProcess(QString program, QStringList arguments,
                                      std::optional<std::chrono::milliseconds> timeLimit, ProcessOptions options) {
    // Starting a process holds the event loop until the child has begun to run. Callers start
    // several at once (a measurement, both df calls): each takes a turn of its own, so their
    // starts never add up to one long stall.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    // Owned by this coroutine: nothing else can delete it while we wait on it.
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::SeparateChannels);
    if (timeLimit) {
        // Its own group, so the deadline can end the tool together with its children.
        process->setChildProcessModifier([] { ::setpgid(0, 0); });
    }
    ProcessSettled settled(process.get());
    QElapsedTimer clock;
    clock.start();

    // A bare name is looked up in the inherited PATH, then in the standard tool folders; the
    // child searches the same folders for its own helpers. A name found nowhere is started as
    // it is and fails to start as any missing program does.
    const QString searchPath = toolSearchPath();
    if (searchPath != qEnvironmentVariable("PATH") || !options.extraEnvironment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), searchPath);
        for (auto it = options.extraEnvironment.cbegin(); it != options.extraEnvironment.cend(); ++it)
            environment.insert(it.key(), it.value());
        process->setProcessEnvironment(environment);
    }
    if (!options.workingDirectory.isEmpty()) process->setWorkingDirectory(options.workingDirectory);
    if (options.closeStdin) process->setStandardInputFile(QProcess::nullDevice());
    const QString found = findProgram(program);
    process->start(found.isEmpty() ? program : found, arguments, QIODevice::ReadOnly);
    std::unique_ptr<GroupDeadline> deadline;
    if (timeLimit && !settled.done && process->processId() > 0) {
        // Also from this side, so the group exists whenever the deadline comes (the usual
        // guard against the child not having run its own setpgid yet).
        ::setpgid(static_cast<pid_t>(process->processId()), static_cast<pid_t>(process->processId()));
        deadline = std::make_unique<GroupDeadline>(process->processId(), *timeLimit);
    }
    if (!settled.done) co_await qCoro(&settled, &ProcessSettled::settled);
    if (deadline) deadline->finish();

    const QString command = (QStringList{program} + arguments).join(QLatin1Char(' '));
    if (settled.failedToStart) {
        qCDebug(lcProcess).noquote() << command << "could not start:" << process->errorString();
        throw ProcessStartFailure(program, process->errorString());
    }

    ProcessResult result;
    result.exitCode = process->exitStatus() == QProcess::CrashExit ? -1 : process->exitCode();
    result.stdoutText = QString::fromLocal8Bit(process->readAllStandardOutput());
    result.stderrText = QString::fromLocal8Bit(process->readAllStandardError());
    if (deadline && deadline->expired()) {
        result.exitCode = -1;
        result.stderrText = timedOutText(program, *timeLimit);
    }
    qCDebug(lcProcess).noquote() << command << "-> exit" << result.exitCode << "in" << clock.elapsed() << "ms"
                                 << firstLines(result.stderrText.trimmed(), 5);
    co_return result;
}

} // namespace zazo

#include "process_runner.moc"
