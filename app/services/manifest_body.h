#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

namespace zazo {

// The manifest's body as text: UTF-8 for application/json without a charset parameter, the
// named charset when it is a known one, otherwise Latin-1.
QString decodeManifestBody(const QByteArray &body, const QString &contentType);

// The manifest text as JSON; FormatFailure when it is not JSON at all.
nlohmann::ordered_json parseManifestJson(const QString &text);

// True when version text `latest` is newer than `current`: every lowercase "v" is dropped,
// the rest split at "."; the first three pieces are compared as decimal integers, a piece
// that is missing or not a number counting as 0. An empty `latest` is never newer.
bool isNewerVersion(const QString &latest, const QString &current);

} // namespace zazo
