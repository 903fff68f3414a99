#pragma once

#include <QFuture>
#include <QPromise>

#include <functional>
#include <optional>
#include <utility>

// ThreadSanitizer cannot see the locks inside Qt, which is not built with it: a hand-over
// through a Qt thread pool's queue or a future's state looks like a race to it. handOver()
// and takeOver() tell it where such a hand-over happens; in other builds they are nothing.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZAZO_THREAD_SANITIZER 1
extern "C" void __tsan_acquire(void *addr);
extern "C" void __tsan_release(void *addr);
#endif
#endif

namespace zazo {

// Everything this thread did before handOver(key) happens before whatever a thread does after
// a later takeOver(key).
inline void handOver([[maybe_unused]] const void *key) {
#ifdef ZAZO_THREAD_SANITIZER
    __tsan_release(const_cast<void *>(key));
#endif
}
inline void takeOver([[maybe_unused]] const void *key) {
#ifdef ZAZO_THREAD_SANITIZER
    __tsan_acquire(const_cast<void *>(key));
#endif
}

// A job for a thread pool, handed over whole: whatever the posting thread did before
// handOverJob() happens before the job runs. The key is the job's own place in memory, which
// the running thread knows without reading anything the posting thread wrote.
template<typename Function>
class HandedOverJob {
public:
    explicit HandedOverJob(Function function) : function_(std::move(function)) {}
    // Destroyed by the thread that ran it, or unrun by one that cleared the pool's queue.
    // Not trivially copyable either: std::function keeps it on the heap, where it stays put.
    ~HandedOverJob() { takeOver(this); }
    HandedOverJob(const HandedOverJob &) = default;

    void operator()() {
        takeOver(this);
        function_();
    }

private:
    Function function_;
};

template<typename Function>
std::function<void()> handOverJob(Function function) {
    std::function<void()> job = HandedOverJob<Function>(std::move(function));
    handOver(job.template target<HandedOverJob<Function>>());
    return job;
}

// A value made on one thread for a coroutine that awaits it on another. The value travels in
// memory of our own, not through the future's result store, so the hand-over is one that
// ThreadSanitizer is told about. Never delivered, the future never finishes.
template<typename T>
class ThreadHandoff {
public:
    ThreadHandoff() { done_.start(); }
    ThreadHandoff(const ThreadHandoff &) = delete;
    ThreadHandoff &operator=(const ThreadHandoff &) = delete;

    QFuture<void> future() { return done_.future(); }

    // On the making thread, once.
    void deliver(T value) {
        value_.emplace(std::move(value));
        handOver(this);
        done_.finish();
    }
    // On the awaiting thread, once the future has finished.
    T take() {
        takeOver(this);
        return std::move(*value_);
    }

private:
    std::optional<T> value_;
    QPromise<void> done_;
};

} // namespace zazo
