#pragma once

#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <functional>

namespace zazo {

// A bounded set of threads for one kind of blocking work. Unlike Qt's global pool, it can be
// told to stop: jobs that have not started are dropped (destroyed unrun, so what they own is
// released), running ones see isStopping() and end early, and nothing waits longer than the
// grace it is given. The program's two pools stop when the application object goes away
// (walks already when the event loop is about to end), so quitting never waits for a walk.
class WorkerPool {
public:
    enum class Priority { normal, background };

    explicit WorkerPool(int maxThreads, Priority priority = Priority::normal);
    // Stops, then waits for whatever still runs.
    ~WorkerPool();
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    // Folder walks: 4 × cores, at most 16. A walk of a tree the cache does not hold waits on
    // the disk, not on a core, and a disk serves a queue of requests faster than one at a
    // time. In the background, so the window's thread wins whenever they compete for a core.
    static WorkerPool &walks();
    // Renames, deletions and other short file work, which never queue behind walks.
    static WorkerPool &fileOperations();

    // Queues `job`; after stop() it is destroyed unrun.
    void post(std::function<void()> job);
    // Jobs queued and not yet started.
    int waiting() const { return waiting_.load(std::memory_order_relaxed); }
    int maxThreads() const { return threads_.maxThreadCount(); }
    bool isStopping() const { return stopping_.load(std::memory_order_relaxed); }
    QThreadPool *threads() { return &threads_; }

    // Final: drops the waiting jobs and tells running ones to end, without waiting for them.
    void requestStop();
    // Final. True when every running job ended within `grace` (negative: wait as long as it takes).
    bool stop(std::chrono::milliseconds grace);

private:
    QThreadPool threads_;
    const Priority priority_;
    std::atomic<int> waiting_{0};
    std::atomic<bool> stopping_{false};
};

} // namespace zazo
