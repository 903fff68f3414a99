#pragma once

#include <QString>

namespace zazo {

// A tool's answer to where it keeps its cache (`npm config get cache`, `go env GOCACHE`, ...).
struct CacheLocationModel {
    // The folder named by the last non-empty line of the tool's output, with `suffix` (a
    // relative path) appended and the path cleaned. Empty when the line is not an absolute
    // path, or names the root, `home` or a folder holding `home`: whatever the row lists
    // may go to the Trash whole.
    static QString folderFromAnswer(const QString &stdoutText, const QString &suffix, const QString &home);
};

} // namespace zazo
