/*
 * Runs the two simctl commands, each with its time limit, and turns the way they end into a
 * result. Both treat a non-zero exit and a thrown Failure alike, reducing them to a text reason.
 * Listing then returns an empty list or throws, depending on whether Xcode.app is there, while
 * deleting hands the reason back in its return value.
 */
#include "features/simulators/data/datasources/simulator_runtime_datasource_impl.h"

#include "core/failure.h"
#include "core/process/process_runner.h"

#include <QFileInfo>

namespace zazo {

QCoro::Task<QList<SimulatorRuntimeModel>> SimulatorRuntimeDatasourceImpl::getSimulatorRuntimes() {
    const QString xcode = applicationsFolder_ + QStringLiteral("/Xcode.app");
    // Filled by a non-zero exit or by a Failure; both then fall through to the Xcode check below.
    QString reason;
    try {
        const ProcessResult result =
            co_await runProcess(QStringLiteral("xcrun"),
                                {QStringLiteral("simctl"), QStringLiteral("runtime"), QStringLiteral("list"),
                                 QStringLiteral("-j")},
                                listTimeLimit_);
        if (result.exitCode == 0) co_return SimulatorRuntimeModel::fromSimctlJson(result.stdoutText);
        reason = result.firstErrorLine(); // a time-out's own text included
    } catch (const Failure &failure) {
        reason = failure.message();
    }
    // Without Xcode there are simply no runtimes to show.
    if (!QFileInfo(xcode).isDir()) co_return QList<SimulatorRuntimeModel>{};
    QString message = QStringLiteral("Falha ao executar xcrun simctl runtime list -j: ") + reason;
    // Xcode is there but the Command Line Tools are the selected developer folder.
    if (reason.contains(QLatin1String("unable to find utility")))
        message += QStringLiteral(". Selecione o Xcode com: sudo xcode-select -s /Applications/Xcode.app");
    // Thrown outside the try block, so the handler above cannot take it for a failed run and
    // swallow it.
    throw DefiniteFailure(message);
}

QCoro::Task<SimulatorRuntimeDeletion> SimulatorRuntimeDatasourceImpl::deleteSimulatorRuntime(QString identifier) {
    try {
        const ProcessResult result =
            co_await runProcess(QStringLiteral("xcrun"),
                                {QStringLiteral("simctl"), QStringLiteral("runtime"), QStringLiteral("delete"),
                                 identifier},
                                deleteTimeLimit_);
        if (result.exitCode == 0) co_return SimulatorRuntimeDeletion{true, {}};
        co_return SimulatorRuntimeDeletion{false, result.firstErrorLine()};
    } catch (const Failure &failure) {
        co_return SimulatorRuntimeDeletion{false, failure.message()};
    } catch (...) {
        // Anything else thrown also becomes a result, so a caller that deletes several runtimes in
        // turn gets an answer for this one and can go on.
        co_return SimulatorRuntimeDeletion{false, failureText(std::current_exception())};
    }
}

} // namespace zazo
