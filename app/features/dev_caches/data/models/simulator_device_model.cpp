/*
 * Walks simctl's JSON down from the root's "devices" object, through one array per runtime, to the
 * single devices. A runtime or device of the wrong shape is skipped alone; a wrong root or
 * "devices" ends the walk with an empty list.
 */
#include "features/dev_caches/data/models/simulator_device_model.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <string>

namespace zazo {

QList<SimulatorDeviceModel> SimulatorDeviceModel::unavailableFromSimctlJson(const QString &text) {
    using Json = nlohmann::ordered_json;
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    // With exceptions off, broken text parses to a discarded value, which is_object() then
    // rejects.
    const Json root = Json::parse(text.toStdString(), nullptr, false);
    if (!root.is_object()) return {};
    const auto devices = root.find("devices");
    if (devices == root.end() || !devices->is_object()) return {};
    QList<SimulatorDeviceModel> found;
    // ordered_json keeps the runtimes as printed; nlohmann's default type would sort them by key.
    for (const auto &[runtime, list] : devices->items()) {
        if (!list.is_array()) continue;
        for (const Json &device : list) {
            if (!device.is_object()) continue;
            const auto udid = device.find("udid");
            if (udid == device.end() || !udid->is_string()) continue;
            const auto available = device.find("isAvailable");
            // A missing or non-boolean flag counts as unavailable.
            if (available != device.end() && available->is_boolean() && available->get<bool>()) continue;
            const QString id = QString::fromStdString(udid->get<std::string>());
            if (!uuid.match(id).hasMatch()) continue;
            const auto name = device.find("name");
            found.append({id, name != device.end() && name->is_string()
                                  ? QString::fromStdString(name->get<std::string>())
                                  : QString()});
        }
    }
    return found;
}

} // namespace zazo
