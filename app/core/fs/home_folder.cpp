/*
 * Reads HOME from the environment on each call and keeps no copy.
 */
#include "core/fs/home_folder.h"

#include "core/failure.h"

#include <QFile>

namespace zazo {

std::optional<QString> homeFolder() {
    // Checked first, because qgetenv gives an empty array for an unset HOME too.
    if (!qEnvironmentVariableIsSet("HOME")) return std::nullopt;
    return QFile::decodeName(qgetenv("HOME"));
}

QString missingHomeText() { return QStringLiteral("HOME environment variable not found"); }

QString requiredHomeFolder() {
    const std::optional<QString> home = homeFolder();
    if (!home) throw Failure(missingHomeText());
    return *home;
}

} // namespace zazo
