#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <utility>

namespace zazo::test {

// QCoro::waitFor hangs when the task throws; this waits for a task and hands back either its
// value or the exception, so the test can assert on both outside the coroutine.
template<typename T>
struct Awaited {
    std::optional<T> value;
    std::exception_ptr error;
};

template<typename T>
Awaited<T> await(QCoro::Task<T> task) {
    auto catching = [](QCoro::Task<T> inner) -> QCoro::Task<Awaited<T>> {
        Awaited<T> out;
        try {
            out.value.emplace(co_await inner);
        } catch (...) {
            out.error = std::current_exception();
        }
        co_return out;
    };
    return QCoro::waitFor(catching(std::move(task)));
}

// Same for a task without a value: the exception it ended with, or null.
inline std::exception_ptr awaitVoid(QCoro::Task<> task) {
    struct Outcome {
        std::exception_ptr error; // a Task cannot carry an exception_ptr as its value
    };
    auto catching = [](QCoro::Task<> inner) -> QCoro::Task<Outcome> {
        try {
            co_await inner;
        } catch (...) {
            co_return Outcome{std::current_exception()};
        }
        co_return Outcome{};
    };
    return QCoro::waitFor(catching(std::move(task))).error;
}

} // namespace zazo::test
