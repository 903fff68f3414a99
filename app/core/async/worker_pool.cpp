#include "core/async/worker_pool.h"

#include "core/async/thread_handoff.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <memory>

#if defined(__APPLE__)
#include <pthread.h>
#include <sys/qos.h>
#elif defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace zazo {
namespace {

// Long enough for running jobs to notice they must stop, short enough that the program
// still ends within 200 ms. A job stuck in the kernel (a dead network share), or a walk
// thread that a busy machine gives no processor, is left behind: the process ends around
// it. Walks touch nothing of the application once their pool stops (see walkFolders).
constexpr std::chrono::milliseconds kWalkEndGrace{50};
constexpr std::chrono::milliseconds kFileOperationEndGrace{100};

// The shared pools are created on first use and never destroyed: their threads may outlive
// the grace at the end, and a destroyed pool would wait for them.
WorkerPool *walkPool = nullptr;
WorkerPool *fileOperationPool = nullptr;

void stopSharedPools() {
    // Walks first: they are the long ones, and a file operation never waits on them.
    if (walkPool) walkPool->stop(kWalkEndGrace);
    if (fileOperationPool) fileOperationPool->stop(kFileOperationEndGrace);
}

void stopAtApplicationEnd() {
    static const bool registered = [] {
        qAddPostRoutine(stopSharedPools);
        return true;
    }();
    Q_UNUSED(registered);
}

// Once per thread: pool threads serve only their own pool.
void lowerThisThread() {
    thread_local bool lowered = false;
    if (lowered) return;
    lowered = true;
#if defined(__APPLE__)
    // Below the window's own class, but not "utility": that one also throttles disk reads.
    pthread_set_qos_class_self_np(QOS_CLASS_USER_INITIATED, 0);
#elif defined(__linux__)
    // Niceness is per thread on Linux.
    ::setpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid)), 5);
#endif
}

} // namespace

WorkerPool::WorkerPool(int maxThreads, Priority priority) : priority_(priority) {
    threads_.setMaxThreadCount(std::max(1, maxThreads));
}

WorkerPool::~WorkerPool() { stop(std::chrono::milliseconds(-1)); }

WorkerPool &WorkerPool::walks() {
    static WorkerPool *const pool = [] {
        stopAtApplicationEnd();
        walkPool = new WorkerPool(std::clamp(4 * QThread::idealThreadCount(), 4, 16), Priority::background);
        // Walks start winding down while the windows close, not after.
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { walkPool->requestStop(); });
        return walkPool;
    }();
    return *pool;
}

WorkerPool &WorkerPool::fileOperations() {
    static WorkerPool *const pool = [] {
        stopAtApplicationEnd();
        return fileOperationPool = new WorkerPool(std::clamp(QThread::idealThreadCount(), 2, 4));
    }();
    return *pool;
}

namespace {
// Counts a job as waiting until it starts or is dropped unrun.
struct WaitingMark {
    explicit WaitingMark(std::atomic<int> &count) : waiting(count) {}
    WaitingMark(const WaitingMark &) = delete; // one owner takes the job off the count
    WaitingMark &operator=(const WaitingMark &) = delete;

    std::atomic<int> &waiting;
    bool started = false;
    ~WaitingMark() {
        if (!started) waiting.fetch_sub(1, std::memory_order_relaxed);
    }
};
} // namespace

void WorkerPool::post(std::function<void()> job) {
    if (isStopping()) return;
    waiting_.fetch_add(1, std::memory_order_relaxed);
    auto mark = std::make_shared<WaitingMark>(waiting_);
    auto run = [mark, background = priority_ == Priority::background, job = std::move(job)] {
        if (background) lowerThisThread();
        mark->started = true;
        mark->waiting.fetch_sub(1, std::memory_order_relaxed);
        job();
    };
    threads_.start(handOverJob(std::move(run)));
}

void WorkerPool::requestStop() {
    stopping_.store(true, std::memory_order_relaxed);
    threads_.clear();
}

bool WorkerPool::stop(std::chrono::milliseconds grace) {
    requestStop();
    return threads_.waitForDone(grace.count() < 0 ? -1 : int(grace.count()));
}

} // namespace zazo
