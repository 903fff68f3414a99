#pragma once

#include <QString>

#include <exception>

namespace zazo {

// The update subsystem's log: one line on standard output per failure of the update check
// or the update dialog, ">>> [Component] message" followed by the failure's text form. It is
// not the program's only output: a started task that fails with nobody awaiting it warns on
// standard error, and the logging categories "zazo.process" (every command, its exit code and
// standard error) and "zazo.state" (the state holders) write once switched on, for example
// with QT_LOGGING_RULES="zazo.*.debug=true".
void debugLog(const QString &component, const QString &message, const std::exception_ptr &error);

} // namespace zazo
