#pragma once

#include <QString>

namespace zazo {

// Deletes the entry at `path`; a folder goes with everything in it, deepest first. Links,
// the entry itself or any below it, are unlinked as links: nothing they point to is entered
// or removed. False when nothing exists at `path` (a dangling link counts as nothing) or
// when anything could not be removed. Blocking: call it on a worker thread.
bool removeEntry(const QString &path);

} // namespace zazo
