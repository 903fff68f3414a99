#pragma once

#include "core/file_outcome.h"

#include <QString>

namespace zazo {

// Adds the owner's read, write and search rights to the folder at `path` and to every folder
// below it, so that a tree made read-only on purpose (Go's module cache) can be deleted later,
// from the Trash as from anywhere. Files keep their modes: removing a file needs rights on
// its folder only. Links are never followed: a folder swapped for a link meanwhile is refused
// rather than entered. Fails with the system's text for the first error. Blocking: call it on
// a worker thread.
FileOutcome makeTreeOwnerWritable(const QString &path);

} // namespace zazo
