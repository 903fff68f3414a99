#include "features/simulators/data/datasources/simulator_runtime_datasource_impl.h"

#include "core/process/process_runner.h"

namespace zazo {

QCoro::Task<QList<SimulatorRuntimeModel>> SimulatorRuntimeDatasourceImpl::getSimulatorRuntimes() {
    try {
        const ProcessResult result =
            co_await runProcess(QStringLiteral("xcrun"),
                                {QStringLiteral("simctl"), QStringLiteral("runtime"), QStringLiteral("list"),
                                 QStringLiteral("-j")},
                                listTimeLimit_);
        if (result.exitCode != 0) co_return QList<SimulatorRuntimeModel>{};
        co_return SimulatorRuntimeModel::fromSimctlJson(result.stdoutText);
    } catch (...) {
        // Without Xcode there are simply no runtimes to show.
        co_return QList<SimulatorRuntimeModel>{};
    }
}

QCoro::Task<bool> SimulatorRuntimeDatasourceImpl::deleteSimulatorRuntime(QString identifier) {
    try {
        const ProcessResult result =
            co_await runProcess(QStringLiteral("xcrun"),
                                {QStringLiteral("simctl"), QStringLiteral("runtime"), QStringLiteral("delete"),
                                 identifier},
                                deleteTimeLimit_);
        co_return result.exitCode == 0;
    } catch (...) {
        co_return false;
    }
}

} // namespace zazo
