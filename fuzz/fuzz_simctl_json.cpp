// The simctl JSON parser on arbitrary text: it may never crash or throw, and every runtime it
// returns must come from an object member and keep the entity's promises.
#include "features/simulators/data/models/simulator_runtime_model.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QList<zazo::SimulatorRuntimeModel> runtimes = zazo::SimulatorRuntimeModel::fromSimctlJson(text);
    if (!runtimes.isEmpty() && !text.trimmed().startsWith(QLatin1Char('{'))) std::abort();
    for (const zazo::SimulatorRuntimeModel &runtime : runtimes) {
        if (runtime.state.isNull()) std::abort();
        if (runtime.lastUsedAt && !runtime.lastUsedAt->isValid()) std::abort();
        // The derived texts must be computable for anything the parser lets through.
        if (runtime.displayName().isEmpty() || runtime.formattedSize().isEmpty() || runtime.formattedLastUsed().isEmpty())
            std::abort();
    }
    return 0;
}
