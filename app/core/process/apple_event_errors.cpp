/*
 * Matches error numbers together with their parentheses, so the bare digits elsewhere in the text
 * do not count.
 */
#include "core/process/apple_event_errors.h"

namespace zazo {

bool appleEventRefused(const QString &stderrText) {
    return stderrText.contains(QStringLiteral("(-1743)")) || stderrText.contains(QStringLiteral("(-1744)"));
}

bool appleEventTimedOut(const QString &stderrText) { return stderrText.contains(QStringLiteral("(-1712)")); }

} // namespace zazo
