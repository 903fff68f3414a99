#pragma once

#include "core/async/cancellation_token.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace zazo {

class OpenFolder;
class WorkerPool;
struct WalkTotals;

// One entry found directly inside a scanned folder.
struct FolderEntry {
    QString path;
    QString name;
    // Bytes: a folder's recursive apparent size, otherwise what the status lookup (following
    // links) reports; -1 when that lookup found nothing (a dangling link, a vanished entry).
    qint64 size = 0;
    bool isFolder = false; // a real folder, not a link to one

    bool operator==(const FolderEntry &) const = default;
};

using FolderEntryList = QList<FolderEntry>;

// The first level of a scanned folder: every entry (hidden ones too, links listed as links),
// those that are not folders already measured, the folders still to be walked.
struct FolderListing {
    std::shared_ptr<OpenFolder> folder; // null when the folder could not be opened
    FolderEntryList entries;
    std::vector<qsizetype> folderEntries; // indexes into entries
    std::vector<QByteArray> folderNames;  // their names, as the walk takes them
};

// Lists `folder` (blocking). A missing folder or a file gives no entries; a listing error
// keeps what was listed before it. A folder the system refuses to open or to read from its
// first entry on (EACCES, EPERM: macOS privacy protection of Downloads and the like) raises a
// DefiniteFailure that says where to allow it: an empty list would be a false answer.
FolderListing listFolder(const QString &folder);

// The listing's entries with their folders' sizes filled in, largest first.
FolderEntryList finishScan(FolderListing listing, const WalkTotals &totals);

// Opens `folder` to be measured (blocking), following a link given as the folder itself.
std::shared_ptr<OpenFolder> openFolder(const QString &folder);

// A whole scan (the listing, then one walk of its folders) and one folder's size: the
// opening, listing and walking all run on `pool`, and the task resumes on the awaiting
// thread. The program scans on WorkerPool::walks(); tests and benchmarks pass pools of other
// sizes through the same code. A cancelled walk raises Cancelled.
QCoro::Task<FolderEntryList> scanFolder(QString folder, WorkerPool &pool, CancellationToken cancel = {});
QCoro::Task<qint64> folderApparentSize(QString folder, WorkerPool &pool, CancellationToken cancel = {});

} // namespace zazo
