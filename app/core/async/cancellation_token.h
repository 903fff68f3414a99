#pragma once

#include <atomic>
#include <exception>
#include <memory>

namespace zazo {

// Read side of a cancellation flag, cheap to copy and to ask from any thread. A default token
// is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool isCancelled() const { return flag_ && flag_->load(std::memory_order_relaxed); }
    // False for a default token, which nothing can ever cancel.
    bool canBeCancelled() const { return flag_ != nullptr; }

    // A token that is cancelled from the start: what a computation gets once it is stale.
    static CancellationToken cancelled() {
        CancellationToken token;
        token.flag_ = std::make_shared<std::atomic<bool>>(true);
        return token;
    }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<const std::atomic<bool>> flag) : flag_(std::move(flag)) {}

    std::shared_ptr<const std::atomic<bool>> flag_;
};

// Owner side: hands out tokens and cancels them all at once. Cancelling is final.
class CancellationSource {
public:
    CancellationSource() : flag_(std::make_shared<std::atomic<bool>>(false)) {}

    CancellationToken token() const { return CancellationToken(flag_); }
    void cancel() { flag_->store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return flag_->load(std::memory_order_relaxed); }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

// Ends work whose result nobody wants any more. Not a failure: it is never shown or retried,
// and a holder drops it like any other stale result.
class Cancelled : public std::exception {
public:
    const char *what() const noexcept override { return "cancelled"; }
};

inline bool isCancellation(const std::exception_ptr &error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const Cancelled &) {
        return true;
    } catch (...) {
    }
    return false;
}

} // namespace zazo
