#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>

namespace zazo {

// A JSON value's text form: a string as it is, any other value as JSON writes it (10 → "10",
// 10.0 → "10.0", true → "true", {"a":1} → "{\"a\":1}"). Never throws.
QString jsonText(const nlohmann::ordered_json &value);
// The text form of `object`'s member `key`; nothing when it is absent or null.
std::optional<QString> jsonMemberText(const nlohmann::ordered_json &object, const char *key);

} // namespace zazo
