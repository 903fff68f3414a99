#pragma once

#include <QString>

namespace zazo {

// A name split at its extension: the part from the last "." on, unless that dot starts the
// name (".env" has none) or the name is "..".
struct NameParts {
    QString stem;
    QString extension;
};
NameParts splitExtension(const QString &name);

// The last component of a path, trailing slashes ignored.
QString lastPathComponent(const QString &path);

// A path as a Mac user writes it: "~/..." below `home`, "~" for `home` itself, any other path
// as it is.
QString tildePath(const QString &path, const QString &home);

} // namespace zazo
