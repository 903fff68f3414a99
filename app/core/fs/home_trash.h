#pragma once

#include "core/file_outcome.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace zazo {

// Moves the entry at `path` into HOME/.Trash (moveIntoTrash) on the file-operation pool and
// resumes on the awaiting thread; HOME is read before, on that thread. Without HOME the
// answer is "HOME environment variable not found". Never fails.
QCoro::Task<FileOutcome> moveToHomeTrash(QString path);

} // namespace zazo
