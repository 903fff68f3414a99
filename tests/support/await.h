#pragma once

#include "core/failure.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace zazo::test {

// How long a test waits for one task before it gives up with a message, well inside CTest's
// own limit, so a hang reads as a failure of that test rather than a killed executable. Loose
// enough that a sanitizer build on a busy machine never reaches it by being slow.
inline constexpr std::chrono::milliseconds kAwaitLimit{60000};

// The error of a task that did not end within the limit.
class AwaitTimedOut : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Either a task's value or the exception it ended with, for asserting outside the coroutine
// (QCOMPARE does not compile inside one, and QCoro::waitFor hangs on a task that throws).
template<typename T>
struct Awaited {
    std::optional<T> value;
    std::exception_ptr error;
};

namespace detail {

template<typename T>
struct AwaitState {
    Awaited<T> out;
    bool done = false;
    QEventLoop *loop = nullptr;
};

template<typename T>
QCoro::Task<> runCatching(QCoro::Task<T> inner, std::shared_ptr<AwaitState<T>> state) {
    try {
        if constexpr (std::is_void_v<T>) co_await inner;
        else state->out.value.emplace(co_await inner);
    } catch (...) {
        state->out.error = std::current_exception();
    }
    state->done = true;
    if (state->loop) state->loop->quit();
}

// Runs the task to its end or to the limit. A task that outlives the limit is left running
// on its own (its frame ends whenever it does) and the result carries AwaitTimedOut.
template<typename T, typename Out>
Out awaitWithin(QCoro::Task<T> task, std::chrono::milliseconds limit) {
    auto state = std::make_shared<AwaitState<T>>();
    auto running = runCatching(std::move(task), state);
    if (!state->done) {
        QEventLoop loop;
        state->loop = &loop;
        QTimer::singleShot(limit, &loop, &QEventLoop::quit);
        loop.exec();
        state->loop = nullptr;
    }
    if (!state->done) {
        const QString message = QStringLiteral("the awaited task did not finish within %1 ms").arg(limit.count());
        qWarning("%s", qPrintable(message));
        state->out.error = std::make_exception_ptr(AwaitTimedOut(message.toStdString()));
    }
    return std::move(state->out);
}

template<>
struct AwaitState<void> {
    struct {
        std::exception_ptr error;
    } out;
    bool done = false;
    QEventLoop *loop = nullptr;
};

} // namespace detail

template<typename T>
Awaited<T> await(QCoro::Task<T> task, std::chrono::milliseconds limit = kAwaitLimit) {
    return detail::awaitWithin<T, Awaited<T>>(std::move(task), limit);
}

// Same for a task without a value: the exception it ended with (or AwaitTimedOut), or null.
inline std::exception_ptr awaitVoid(QCoro::Task<> task, std::chrono::milliseconds limit = kAwaitLimit) {
    auto state = std::make_shared<detail::AwaitState<void>>();
    return detail::awaitWithin<void, decltype(state->out)>(std::move(task), limit).error;
}

// The text a test shows for a task's exception.
inline QString errorText(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const AwaitTimedOut &timedOut) {
        return QString::fromStdString(timedOut.what());
    } catch (...) {
        return failureText(std::current_exception());
    }
}

// The task's value; when it threw or never ended, the current test fails with that text (the
// exception then ends the test function instead of a dereference of nothing).
template<typename T>
T awaitValue(QCoro::Task<T> task, std::chrono::milliseconds limit = kAwaitLimit) {
    Awaited<T> awaited = await(std::move(task), limit);
    if (awaited.error) {
        const QString text = errorText(awaited.error);
        QTest::qFail(qPrintable(QStringLiteral("awaited task failed: ") + text), __FILE__, __LINE__);
        throw std::runtime_error(text.toStdString());
    }
    return std::move(*awaited.value);
}

} // namespace zazo::test
