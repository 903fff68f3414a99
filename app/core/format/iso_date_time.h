#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace zazo {

// Reads an ISO 8601 date-time as tools print it: a date (yyyy-MM-dd), optionally followed by
// "T" (or a blank) and hh:mm, optional :ss and a fraction of any length (cut to
// milliseconds), then optionally "Z" or a numeric offset (±hh:mm, ±hhmm or ±hh). Without a
// zone the time is local; a date alone is local midnight. Anything else, including dates or
// times that do not exist, gives nothing.
std::optional<QDateTime> parseIsoDateTime(const QString &text);

} // namespace zazo
