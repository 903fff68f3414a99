#include "features/simulators/domain/entities/simulator_runtime_deletion.h"

namespace zazo {

QString SimulatorRemovalReport::text() const {
    if (failed == 0) return {};
    return QStringLiteral("Falha ao remover %1 de %2 runtime(s): ").arg(failed).arg(total) + firstError;
}

} // namespace zazo
