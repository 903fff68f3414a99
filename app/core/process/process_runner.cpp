#include "core/process/process_runner.h"

#include "core/failure.h"

#include <QProcess>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace zazo {
namespace {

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

} // namespace

QCoro::Task<ProcessResult> runProcess(QString program, QStringList arguments) {
    // Owned by this coroutine: nothing else can delete it while we wait on it.
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::SeparateChannels);
    ProcessSettled settled(process.get());

    process->start(program, arguments, QIODevice::ReadOnly);
    if (!settled.done) co_await qCoro(&settled, &ProcessSettled::settled);

    if (settled.failedToStart) throw ProcessStartFailure(program, process->errorString());

    ProcessResult result;
    result.exitCode = process->exitStatus() == QProcess::CrashExit ? -1 : process->exitCode();
    result.stdoutText = QString::fromLocal8Bit(process->readAllStandardOutput());
    result.stderrText = QString::fromLocal8Bit(process->readAllStandardError());
    co_return result;
}

} // namespace zazo

#include "process_runner.moc"
