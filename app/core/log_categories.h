#pragma once

#include <QLoggingCategory>

namespace zazo {

// Debug lines, silent unless switched on with QT_LOGGING_RULES="zazo.<name>.debug=true"
// (docs/ARCHITECTURE.md, "Logging"). Warnings in them are shown by default.
Q_DECLARE_LOGGING_CATEGORY(lcWalk)   // zazo.walk: each folder walk's roots, their totals or why they failed
Q_DECLARE_LOGGING_CATEGORY(lcTrash)  // zazo.trash: where an entry moved to the Trash went, or why it did not
Q_DECLARE_LOGGING_CATEGORY(lcDocker) // zazo.docker: what each Docker command's result was taken to mean
Q_DECLARE_LOGGING_CATEGORY(lcClean)  // zazo.clean: what a clean run removed, skipped or failed on
Q_DECLARE_LOGGING_CATEGORY(lcTask)   // zazo.task: tasks nobody awaits that failed (a warning)

} // namespace zazo
