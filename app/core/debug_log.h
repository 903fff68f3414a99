#pragma once

#include <QString>

#include <exception>

namespace zazo {

// The program's only log: one line on standard output per failure of the update
// subsystem, ">>> [Component] message" followed by the failure's text form.
void debugLog(const QString &component, const QString &message, const std::exception_ptr &error);

} // namespace zazo
