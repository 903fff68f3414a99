#include "core/fs/home_folder.h"

#include <QFile>

namespace zazo {

std::optional<QString> homeFolder() {
    if (!qEnvironmentVariableIsSet("HOME")) return std::nullopt;
    return QFile::decodeName(qgetenv("HOME"));
}

} // namespace zazo
