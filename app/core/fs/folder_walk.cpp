#include "core/fs/folder_walk.h"

#include "core/async/thread_handoff.h"
#include "core/async/worker_pool.h"
#include "core/fs/dir_stream.h"
#include "core/log_categories.h"

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unordered_set>
#include <sys/resource.h>
#include <sys/param.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zazo {

OpenFolder::~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
}

int OpenFolder::duplicate() const { return fd_ < 0 ? -1 : ::fcntl(fd_, F_DUPFD_CLOEXEC, 0); }

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Levels of depth one thread may hold open: a quarter of the process's descriptors shared
// by the pool's threads, within 4 and 64.
int depthBudget(int threads) {
    struct rlimit limit {};
    rlim_t soft = 256;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) soft = limit.rlim_cur;
    else if (limit.rlim_cur == RLIM_INFINITY) soft = 1 << 16;
    return int(std::clamp<rlim_t>(soft / 4 / rlim_t(std::max(1, threads)), 4, 64));
}

// Where an open folder is, for the log only: empty when the system cannot tell.
QByteArray folderPath(int fd) {
    if (fd < 0) return {};
#if defined(__APPLE__)
    char path[MAXPATHLEN];
    if (::fcntl(fd, F_GETPATH, path) == 0) return QByteArray(path);
#elif defined(__linux__)
    char path[PATH_MAX];
    const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
    if (length > 0) return QByteArray(path, length);
#endif
    return {};
}

class Walk;

// One folder waiting for a thread: already open, or to be opened by its path below the
// walk's base. Dropped unrun (the pool stopping), it still closes what it holds.
struct FolderTask {
    std::shared_ptr<Walk> walk;
    size_t root = 0;
    int fd = -1;
    std::string path;

    FolderTask() = default;
    FolderTask(const FolderTask &) = delete; // one owner closes the descriptor
    FolderTask &operator=(const FolderTask &) = delete;
    ~FolderTask();
};

class Walk : public std::enable_shared_from_this<Walk> {
public:
    Walk(WorkerPool &pool, int base, const std::vector<QByteArray> &roots, const std::vector<QByteArray> &skipped,
         CancellationToken cancel, std::function<void(WalkTotals)> done)
        : pool_(pool), base_(base), cancel_(std::move(cancel)), done_(std::move(done)),
          totals_(std::make_unique<std::atomic<qint64>[]>(roots.size())),
          newest_(std::make_unique<std::atomic<qint64>[]>(roots.size())),
          errors_(std::make_unique<std::atomic<int>[]>(roots.size())), roots_(roots.size()), rootNames_(roots),
          depthBudget_(depthBudget(pool.maxThreads())), nested_(nestedRoots(roots, skipped)) {
        for (size_t i = 0; i < roots_; ++i) {
            totals_[i].store(0, std::memory_order_relaxed);
            newest_[i].store(0, std::memory_order_relaxed);
            errors_[i].store(0, std::memory_order_relaxed);
        }
    }

    // The last task gone: the walk is over, whichever way it ended.
    ~Walk() {
        const bool logged = lcWalk().isDebugEnabled();
        const QByteArray basePath = logged ? folderPath(base_) : QByteArray();
        if (base_ >= 0) ::close(base_);
        WalkTotals out;
        out.cancelled = stopped();
        out.sizes.reserve(roots_);
        out.newest.reserve(roots_);
        for (size_t i = 0; i < roots_; ++i) {
            out.sizes.push_back(totals_[i].load(std::memory_order_relaxed));
            out.newest.push_back(newest_[i].load(std::memory_order_relaxed));
        }
        if (logged) logRoots(basePath, out);
        done_(std::move(out));
    }

    bool stopped() const { return cancel_.isCancelled() || pool_.isStopping(); }

    void post(size_t root, int fd, std::string path) {
        if (fd >= 0) queuedDescriptors_.fetch_add(1, std::memory_order_relaxed);
        auto task = std::make_shared<FolderTask>();
        task->walk = shared_from_this();
        task->root = root;
        task->fd = fd;
        task->path = std::move(path);
        pool_.post([task] { task->walk->run(*task); });
    }

    void descriptorTaken() { queuedDescriptors_.fetch_sub(1, std::memory_order_relaxed); }

private:
    // The folders asked for that lie below another one asked for (walked for themselves
    // only) and the folders to skip: none of them is entered.
    static std::unordered_set<std::string> nestedRoots(const std::vector<QByteArray> &roots,
                                                       const std::vector<QByteArray> &skipped) {
        std::unordered_set<std::string> nested;
        for (const QByteArray &folder : skipped) nested.insert(folder.toStdString());
        for (const QByteArray &outer : roots)
            for (const QByteArray &inner : roots)
                if (inner.size() > outer.size() && (outer.isEmpty() || (inner.startsWith(outer) && inner.at(outer.size()) == '/')))
                    nested.insert(inner.toStdString());
        return nested;
    }

    void run(FolderTask &task) {
        if (stopped()) return;
        int fd = task.fd;
        if (fd >= 0) {
            task.fd = -1;
            descriptorTaken();
        } else {
            fd = openPath(task.path);
            if (fd < 0 && task.path == rootNames_[task.root].toStdString()) rootFailed(task.root, errno);
        }
        std::string path = std::move(task.path);
        walkBelow(task.root, fd, path, 0);
    }

    // Opens a folder by its path below the base one level at a time, each never through a
    // link, so no name can lead the walk out of the tree (and no length limit applies).
    int openPath(const std::string &path) const {
        if (base_ < 0) return -1;
        if (path.empty()) return ::openat(base_, ".", kFolderFlags);
        int current = -1;
        size_t start = 0;
        for (;;) {
            const size_t end = std::min(path.find('/', start), path.size());
            const std::string name = path.substr(start, end - start);
            const int next = ::openat(current < 0 ? base_ : current, name.c_str(), kFolderFlags);
            if (current >= 0) ::close(current);
            if (next < 0) return -1;
            current = next;
            if (end == path.size()) return current;
            if (stopped()) {
                ::close(current);
                return -1;
            }
            start = end + 1;
        }
    }

    // Walks the open folder `fd` (taken over), `depth` levels below where this thread began.
    void walkBelow(size_t root, int fd, std::string &path, int depth) {
        DirStream dir(fd);
        if (!dir.isOpen()) return; // cannot be opened or read: skipped, the rest still counts
        qint64 sum = 0;
        qint64 latest = 0;
        while (const dirent *entry = dir.next()) {
            if (stopped()) break;
            const unsigned char kind = entry->d_type;
            if (kind == DT_REG || kind == DT_UNKNOWN) {
                // Asked for regular files only, and where the listing leaves the type out.
                struct stat status;
                if (::fstatat(dir.fd(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
                if (S_ISREG(status.st_mode)) {
                    sum += status.st_size;
                    latest = std::max<qint64>(latest, status.st_mtime);
                    continue;
                }
                if (!S_ISDIR(status.st_mode)) continue;
            } else if (kind != DT_DIR) {
                continue; // links, FIFOs, sockets, devices: nothing to add, nothing to enter
            }
            enter(root, dir.fd(), entry->d_name, path, depth);
        }
        if (dir.failed() && depth == 0 && path == rootNames_[root].toStdString()) rootFailed(root, dir.error());
        totals_[root].fetch_add(sum, std::memory_order_relaxed);
        qint64 known = newest_[root].load(std::memory_order_relaxed);
        while (latest > known && !newest_[root].compare_exchange_weak(known, latest, std::memory_order_relaxed)) {
        }
    }

    void enter(size_t root, int parent, const char *name, std::string &path, int depth) {
        const size_t mark = path.size();
        if (!path.empty()) path += '/';
        path += name;
        if (!nested_.empty() && nested_.contains(path)) {
            path.resize(mark); // walked as a folder of its own
            return;
        }
        if (depth + 1 >= depthBudget_) {
            // This thread holds all the descriptors it may: hand the folder on, open while
            // the queue has room for it, by its path otherwise.
            const bool room = queuedDescriptors_.load(std::memory_order_relaxed) < depthBudget_;
            const int child = room ? DirStream::openChild(parent, name) : -1;
            if (!room || child >= 0) post(root, child, path);
        } else if (pool_.waiting() < pool_.maxThreads()) {
            // A thread may be idle: give it this folder whole.
            const int child = DirStream::openChild(parent, name);
            if (child >= 0) post(root, child, path);
        } else {
            walkBelow(root, DirStream::openChild(parent, name), path, depth + 1);
        }
        path.resize(mark);
    }

    void rootFailed(size_t root, int error) { errors_[root].store(error, std::memory_order_relaxed); }

    // One line per folder asked for, never one per entry: what it holds, or why it could not
    // be read (its subfolders that could not be are skipped silently, as ever).
    void logRoots(const QByteArray &basePath, const WalkTotals &out) const {
        const QByteArray base = basePath.isEmpty() ? "<descriptor " + QByteArray::number(base_) + '>' : basePath;
        for (size_t i = 0; i < roots_; ++i) {
            const QByteArray where = rootNames_[i].isEmpty() ? base : base + '/' + rootNames_[i];
            if (base_ < 0) {
                qCDebug(lcWalk).noquote() << "walk of" << where << "failed: the caller could not open the folder";
                continue;
            }
            if (const int error = errors_[i].load(std::memory_order_relaxed)) {
                qCDebug(lcWalk).noquote() << "walk of" << where << "failed:" << std::strerror(error);
                continue;
            }
            qCDebug(lcWalk).noquote() << "walk of" << where << (out.cancelled ? "cancelled, incomplete:" : "done:")
                                      << out.sizes[i] << "bytes, newest file" << out.newest[i];
        }
    }

    WorkerPool &pool_;
    const int base_;
    const CancellationToken cancel_;
    const std::function<void(WalkTotals)> done_;
    const std::unique_ptr<std::atomic<qint64>[]> totals_;
    const std::unique_ptr<std::atomic<qint64>[]> newest_;
    const std::unique_ptr<std::atomic<int>[]> errors_; // errno of a folder asked for that could not be read
    const size_t roots_;
    const std::vector<QByteArray> rootNames_;
    const int depthBudget_;
    const std::unordered_set<std::string> nested_;
    std::atomic<int> queuedDescriptors_{0};
};

FolderTask::~FolderTask() {
    if (fd >= 0) {
        ::close(fd);
        walk->descriptorTaken();
    }
}

} // namespace

void startFolderWalk(WorkerPool &pool, int base, std::vector<QByteArray> folders, std::vector<QByteArray> skipped,
                     CancellationToken cancel, std::function<void(WalkTotals)> done) {
    auto walk = std::make_shared<Walk>(pool, base, folders, skipped, std::move(cancel), std::move(done));
    for (size_t i = 0; i < folders.size(); ++i) walk->post(i, -1, folders[i].toStdString());
    // Ours was the last reference when nothing was posted (or the pool dropped it all).
}

QCoro::Task<WalkTotals> walkFolders(WorkerPool &pool, int base, std::vector<QByteArray> folders,
                                    CancellationToken cancel, std::vector<QByteArray> skipped) {
    auto handoff = std::make_shared<ThreadHandoff<WalkTotals>>();
    QFuture<void> done = handoff->future();
    startFolderWalk(pool, base, std::move(folders), std::move(skipped), std::move(cancel),
                    [handoff, &pool](WalkTotals totals) {
        if (pool.isStopping()) {
            // The program is ending and nobody awaits this any more. Finishing the promise
            // (also by destroying it) would post to an application that is going away, from a
            // thread the end no longer waits for: the promise is left unfinished instead.
            new std::shared_ptr<ThreadHandoff<WalkTotals>>(handoff);
            return;
        }
        handoff->deliver(std::move(totals));
    });
    co_await done;
    co_return handoff->take();
}

} // namespace zazo
