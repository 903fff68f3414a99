/*
 * Defines the categories with a warning threshold, so debug and info lines need a rule to appear.
 */
#include "core/log_categories.h"

namespace zazo {

Q_LOGGING_CATEGORY(lcWalk, "zazo.walk", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTrash, "zazo.trash", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDocker, "zazo.docker", QtWarningMsg)
Q_LOGGING_CATEGORY(lcClean, "zazo.clean", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTask, "zazo.task", QtWarningMsg)

} // namespace zazo
