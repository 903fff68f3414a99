#pragma once

#include <QList>
#include <QString>

namespace zazo {

// One simulator device from `xcrun simctl list devices … -j`.
struct SimulatorDeviceModel {
    QString udid;
    QString name;

    bool operator==(const SimulatorDeviceModel &) const = default;

    // The devices of every runtime in simctl's JSON, in the order listed. A device whose
    // "isAvailable" is true is left out, and so is one whose udid is not a UUID: the udid
    // names a folder, and nothing from outside may lead a path elsewhere. Anything that is
    // not such JSON gives no devices.
    static QList<SimulatorDeviceModel> unavailableFromSimctlJson(const QString &text);
};

} // namespace zazo
