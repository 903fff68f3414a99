#pragma once

#include "core/file_outcome.h"
#include "core/format/path_name.h"

#include <QByteArray>
#include <QString>

namespace zazo {

// Candidate `attempt` for `name` in `trash`: attempt 0 is trash/name, attempt n is
// trash/"stem n.ext" ("report 2.pdf", "Build 1", ".env 1", "archive.tar 1.gz").
QString trashCandidate(const QString &trash, const QString &name, qint64 attempt);

// One atomic rename that fails (errno EEXIST) instead of replacing anything at `to`.
bool renameWithoutReplacing(const QByteArray &from, const QByteArray &to);

// Renames the entry at `path` (a link as the link itself) into `trash` under the first
// candidate name with nothing at it. Never replaces anything already in the Trash: the
// exclusive rename skips a name taken by any entry, a dangling link included, and nothing
// looks the names up beforehand. On any problem it answers why (the system's text for the
// rename's error); nothing is ever copied. An entry on another volume than `trash` (EXDEV)
// goes the same way into that volume's `.Trashes/<uid>` when the volume is local, as Finder
// moves it. Blocking: call it on a worker thread.
FileOutcome moveIntoTrash(const QString &path, const QString &trash);

} // namespace zazo
