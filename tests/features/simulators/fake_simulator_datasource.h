#pragma once

#include "core/failure.h"
#include "features/simulators/data/datasources/simulator_runtime_datasource.h"

#include <QSet>
#include <QStringList>

#include <qcoro/qcorotimer.h>

#include <chrono>

namespace zazo::test {

// A runtime data source with canned answers. Each call is logged ("list", "delete <id>")
// and passes one turn of the event loop, as a real tool run would.
// Answers are returned as copies: QCoro 0.8's co_return moves out of a member named in it,
// which would leave the canned answer empty for the next call.
class FakeSimulatorDatasource final : public SimulatorRuntimeDatasource {
public:
    QList<SimulatorRuntimeModel> runtimes;
    QString listFailure;            // when set, the listing throws a Failure with this text
    QSet<QString> throwingDeletes;  // these identifiers throw
    QStringList calls;

    QCoro::Task<QList<SimulatorRuntimeModel>> getSimulatorRuntimes() override {
        calls << QStringLiteral("list");
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (!listFailure.isEmpty()) throw Failure(listFailure);
        co_return QList<SimulatorRuntimeModel>(runtimes);
    }

    QCoro::Task<SimulatorRuntimeDeletion> deleteSimulatorRuntime(QString identifier) override {
        calls << QStringLiteral("delete ") + identifier;
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (throwingDeletes.contains(identifier)) throw Failure(QStringLiteral("boom"));
        co_return SimulatorRuntimeDeletion{true, {}};
    }
};

} // namespace zazo::test
