#pragma once

#include "core/async/thread_handoff.h"
#include "core/async/worker_pool.h"

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace zazo {

namespace detail {
template<typename Result>
struct WorkerOutcome {
    std::optional<Result> value;
    std::exception_ptr error;
};
template<>
struct WorkerOutcome<void> {
    std::exception_ptr error;
};
} // namespace detail

// Runs blocking work on `pool` and resumes the awaiting coroutine on the thread that awaited
// (the UI thread). An exception thrown by the work is carried over and rethrown here
// unchanged, not wrapped. Work dropped unrun (the pool stopping as the program ends) never
// resumes the coroutine.
template<typename Work>
auto runOnWorker(WorkerPool &pool, Work work) -> QCoro::Task<std::invoke_result_t<Work>> {
    using Result = std::invoke_result_t<Work>;
    using Outcome = detail::WorkerOutcome<Result>;
    auto handoff = std::make_shared<ThreadHandoff<Outcome>>();
    QFuture<void> done = handoff->future();
    auto job = [handoff, work = std::make_shared<Work>(std::move(work))] {
        Outcome outcome;
        try {
            if constexpr (std::is_void_v<Result>) (*work)();
            else outcome.value.emplace((*work)());
        } catch (...) {
            outcome.error = std::current_exception();
        }
        handoff->deliver(std::move(outcome));
    };
    pool.threads()->start(handOverJob(std::move(job)));
    co_await done;
    Outcome outcome = handoff->take();
    if (outcome.error) std::rethrow_exception(outcome.error);
    if constexpr (!std::is_void_v<Result>) co_return std::move(*outcome.value);
}

// Short file work (renames, deletions) on the pool that walks never occupy.
template<typename Work>
auto runOnWorker(Work work) -> QCoro::Task<std::invoke_result_t<Work>> {
    return runOnWorker(WorkerPool::fileOperations(), std::move(work));
}

} // namespace zazo
