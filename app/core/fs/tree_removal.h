#pragma once

#include "core/file_outcome.h"

#include <QString>

namespace zazo {

// Deletes the entry at `path`; a folder goes with everything in it, deepest first. Links,
// the entry itself or any below it, are unlinked as links: nothing they point to is entered
// or removed. Fails when nothing exists at `path` (a dangling link counts as nothing) or
// when anything could not be removed, with the system's text for the first error. Blocking:
// call it on a worker thread.
FileOutcome removeEntry(const QString &path);

} // namespace zazo
