#pragma once

#include <QString>

namespace zazo {

// What osascript's standard error says about an Apple event that failed. osascript ends its
// message with the error number in parentheses: "execution error: Not authorized to send
// Apple events to Finder. (-1743)".

// The user (or a policy) refused this program control of the other app: -1743, or -1744
// where the system would not even ask.
bool appleEventRefused(const QString &stderrText);

// The other app did not answer within the event's time limit: -1712.
bool appleEventTimedOut(const QString &stderrText);

} // namespace zazo
