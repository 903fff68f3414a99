#pragma once

#include "features/simulators/domain/entities/simulator_runtime_entity.h"

#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace zazo {

// A runtime image as the data layer reads it from `xcrun simctl runtime list -j`.
struct SimulatorRuntimeModel : SimulatorRuntimeEntity {
    // The tool's whole output: one model per member of the outer object whose value is an
    // object, sorted (latest use first among dated runtimes, otherwise by version text,
    // descending). Never throws: anything unreadable gives an empty list.
    static QList<SimulatorRuntimeModel> fromSimctlJson(const QString &output);
    // One member of that object. Absent, null or wrongly typed fields take their defaults.
    static SimulatorRuntimeModel fromJson(const QString &key, const nlohmann::ordered_json &json);
};

} // namespace zazo
