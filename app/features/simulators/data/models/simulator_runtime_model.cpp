#include "features/simulators/data/models/simulator_runtime_model.h"

#include "core/format/iso_date_time.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace zazo {
namespace {

using Json = nlohmann::ordered_json;

// The field's text form: a text as it is, a number or a truth value as JSON writes it
// (17, 17.5). Absent, null, arrays and objects have none.
std::optional<QString> textOf(const Json &object, const char *key) {
    const auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_string()) return QString::fromStdString(it->get_ref<const std::string &>());
    if (it->is_number() || it->is_boolean()) return QString::fromStdString(it->dump());
    return std::nullopt;
}

QString textOr(const Json &object, const char *key, const QString &fallback) {
    return textOf(object, key).value_or(fallback);
}

// A JSON number truncated toward zero. Values outside the signed 64-bit range (1e300, an
// unsigned count above 2^63 - 1) have no such integer: converting them would be undefined,
// so they read as 0, like any other unusable size.
qint64 sizeOf(const Json &object) {
    const auto it = object.find("sizeBytes");
    if (it == object.end()) return 0;
    if (it->is_number_integer() && !it->is_number_unsigned()) return it->get<std::int64_t>();
    if (it->is_number_unsigned()) {
        const std::uint64_t value = it->get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()) ? static_cast<qint64>(value) : 0;
    }
    if (it->is_number_float()) {
        const double value = std::trunc(it->get<double>());
        // 2^63 is exact as a double; every double below it and from -2^63 on converts.
        constexpr double kLimit = 9223372036854775808.0;
        if (!(value >= -kLimit && value < kLimit)) return 0;
        return static_cast<qint64>(value);
    }
    return 0;
}

// Negative when `a` comes first. Mixes two rules (dates among dated runtimes, otherwise
// version text), so it is not a strict weak ordering once dated and undated runtimes meet.
int compareRuntimes(const SimulatorRuntimeEntity &a, const SimulatorRuntimeEntity &b) {
    if (a.lastUsedAt && b.lastUsedAt) {
        if (*b.lastUsedAt < *a.lastUsedAt) return -1;
        if (*a.lastUsedAt < *b.lastUsedAt) return 1;
        return 0;
    }
    // Descending by UTF-16 code units; a text that begins another sorts after it.
    return QString::compare(b.version, a.version, Qt::CaseSensitive);
}

// std::sort and std::stable_sort are undefined for a comparison that is not a strict weak
// ordering, and can read past the ends. A stable insertion sort only ever swaps neighbours
// that are out of order, so it stays in bounds, keeps every entry, and keeps ties in the
// tool's order. Lists hold a few dozen runtimes at most.
void sortRuntimes(QList<SimulatorRuntimeModel> &runtimes) {
    for (qsizetype i = 1; i < runtimes.size(); ++i) {
        for (qsizetype j = i; j > 0 && compareRuntimes(runtimes.at(j - 1), runtimes.at(j)) > 0; --j)
            runtimes.swapItemsAt(j - 1, j);
    }
}

} // namespace

SimulatorRuntimeModel SimulatorRuntimeModel::fromJson(const QString &key, const Json &json) {
    SimulatorRuntimeModel model;
    model.identifier = textOr(json, "identifier", key);
    model.version = textOr(json, "version", {});
    model.build = textOr(json, "build", {});
    model.sizeBytes = sizeOf(json);
    if (const auto lastUsed = textOf(json, "lastUsedAt"); lastUsed && !lastUsed->isEmpty())
        model.lastUsedAt = parseIsoDateTime(*lastUsed);
    model.mountPath = textOr(json, "mountPath", {});
    model.platformIdentifier = textOr(json, "platformIdentifier", {});
    model.state = textOr(json, "state", QStringLiteral("Ready"));
    // Only an explicit false says no: an older tool does not write the key at all.
    const auto deletable = json.find("deletable");
    model.deletable = deletable == json.end() || !(deletable->is_boolean() && !deletable->get<bool>());
    return model;
}

QList<SimulatorRuntimeModel> SimulatorRuntimeModel::fromSimctlJson(const QString &output) {
    try {
        const QString trimmed = output.trimmed();
        if (trimmed.isEmpty()) return {};
        const Json document = Json::parse(trimmed.toStdString(), nullptr, /*allow_exceptions=*/false);
        if (!document.is_object()) return {}; // a parse error arrives as a discarded value
        QList<SimulatorRuntimeModel> runtimes;
        for (auto member = document.begin(); member != document.end(); ++member) {
            if (member->is_object()) runtimes.append(fromJson(QString::fromStdString(member.key()), *member));
        }
        sortRuntimes(runtimes);
        return runtimes;
    } catch (...) {
        return {};
    }
}

} // namespace zazo
