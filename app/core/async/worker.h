#pragma once

#include "core/async/worker_pool.h"

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace zazo {

// Runs blocking work on `pool` and resumes the awaiting coroutine on the thread that awaited
// (the UI thread). An exception thrown by the work is carried over and rethrown here
// unchanged, not wrapped.
template<typename Work>
auto runOnWorker(WorkerPool &pool, Work work) -> QCoro::Task<std::invoke_result_t<Work>> {
    using Result = std::invoke_result_t<Work>;
    if constexpr (std::is_void_v<Result>) {
        auto job = [work = std::move(work)]() mutable -> std::exception_ptr {
            try {
                work();
                return nullptr;
            } catch (...) {
                return std::current_exception();
            }
        };
        QFuture<std::exception_ptr> future = QtConcurrent::run(pool.threads(), std::move(job));
        std::exception_ptr error = co_await future;
        if (error) std::rethrow_exception(error);
    } else {
        struct Outcome {
            std::optional<Result> value;
            std::exception_ptr error;
        };
        auto job = [work = std::move(work)]() mutable -> Outcome {
            try {
                return Outcome{std::optional<Result>(work()), nullptr};
            } catch (...) {
                return Outcome{std::nullopt, std::current_exception()};
            }
        };
        QFuture<Outcome> future = QtConcurrent::run(pool.threads(), std::move(job));
        Outcome outcome = co_await future;
        if (outcome.error) std::rethrow_exception(outcome.error);
        co_return std::move(*outcome.value);
    }
}

// Short file work (renames, deletions) on the pool that walks never occupy.
template<typename Work>
auto runOnWorker(Work work) -> QCoro::Task<std::invoke_result_t<Work>> {
    return runOnWorker(WorkerPool::fileOperations(), std::move(work));
}

} // namespace zazo
