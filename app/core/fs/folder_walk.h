#pragma once

#include "core/async/cancellation_token.h"

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zazo {

class WorkerPool;

// An open folder, closed with its last owner; lets a descriptor travel between threads.
class OpenFolder {
public:
    explicit OpenFolder(int fd) : fd_(fd) {}
    ~OpenFolder();
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;

    // A descriptor of its own for the caller (-1 when this one is not open).
    int duplicate() const;
    // Hands the descriptor over (-1 when not open); every copy of a shared pointer to this
    // object then holds nothing, such as the one a finished QFuture keeps.
    int take() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// What one walk found, per folder asked for, in the order asked: the apparent size below it
// and the newest modification time (seconds since the epoch, 0 when it holds no regular
// file) among the regular files it counted. A cancelled walk's figures are incomplete and
// must not be shown.
struct WalkTotals {
    std::vector<qint64> sizes;
    std::vector<qint64> newest;
    bool cancelled = false;
};

// Sums the apparent length of every regular file below each of `folders`, names relative to
// the open folder `base` (taken over; an empty name is `base` itself). Links are never
// followed or entered, hard links count each time, and what cannot be opened, read or given
// a status is skipped while everything else is counted. The threads of `pool` share the
// work: a folder met while a thread may be idle is handed out whole. Each thread holds at
// most one descriptor per level of depth, within a budget drawn from the process's limit;
// a deeper folder is handed on and walked afresh, so any depth is walked. Memory does not
// grow with the number of files. A folder asked for that lies below another one asked for
// is walked once, for itself: the outer folder's figures leave it out, so a caller who
// wants the whole tree adds the inner ones to it.
//
// Folders named in `skipped` (relative to `base` like `folders`) are neither entered nor
// counted.
//
// Stops within a few milliseconds of `cancel` (or of the pool stopping), checked between
// directory entries; every descriptor is then closed. `done` runs exactly once, on whichever
// thread ends the walk (the caller's, for an empty list).
void startFolderWalk(WorkerPool &pool, int base, std::vector<QByteArray> folders, std::vector<QByteArray> skipped,
                     CancellationToken cancel, std::function<void(WalkTotals)> done);
inline void startFolderWalk(WorkerPool &pool, int base, std::vector<QByteArray> folders, CancellationToken cancel,
                            std::function<void(WalkTotals)> done) {
    startFolderWalk(pool, base, std::move(folders), {}, std::move(cancel), std::move(done));
}

// The same walk, awaited: resumes on the awaiting thread.
QCoro::Task<WalkTotals> walkFolders(WorkerPool &pool, int base, std::vector<QByteArray> folders,
                                    CancellationToken cancel, std::vector<QByteArray> skipped = {});

} // namespace zazo
