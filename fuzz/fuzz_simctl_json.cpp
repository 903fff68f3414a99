// The simctl JSON parsers on arbitrary text: they may never crash or throw, every runtime
// returned must come from an object member and keep the entity's promises, and every
// unavailable device's udid must be a UUID (it names a folder).
#include "features/dev_caches/data/models/simulator_device_model.h"
#include "features/simulators/data/models/simulator_runtime_model.h"

#include <QRegularExpression>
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
    static const QRegularExpression uuid(QStringLiteral("^[0-9A-Fa-f-]{36}$"));
    for (const zazo::SimulatorDeviceModel &device : zazo::SimulatorDeviceModel::unavailableFromSimctlJson(text))
        if (!uuid.match(device.udid).hasMatch()) std::abort();
    return 0;
}
