#pragma once

#include <nlohmann/json.hpp>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace zazo::DockerJson {

// Keeps members in report order and tells the number 10 from 10.0.
using Json = nlohmann::ordered_json;

// Lines ended by "\n", "\r\n" or "\r".
QStringList lines(const QString &text);
// The line decoded as a JSON object, or nothing (not JSON, or JSON of another kind). Never throws.
std::optional<Json> object(const QString &line);
// The member's text form: a string as it is, any other value as JSON writes it (10 → "10",
// 10.0 → "10.0", true → "true"). Nothing when the member is absent or null.
std::optional<QString> text(const Json &object, const char *key);
// The member's text read as a decimal integer; 0 when absent or not a whole number that fits.
qint64 integer(const Json &object, const char *key);

} // namespace zazo::DockerJson
