#pragma once

#include <QString>

namespace zazo {

// "a/link/" names whatever the link points to, not the link: every destructive operation
// works on the path without its trailing slashes, so a link is always handled as the link.
// A path of slashes only becomes empty, which names nothing to act on.
inline QString withoutTrailingSlashes(QString path) {
    while (path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

} // namespace zazo
