#pragma once

#include "core/failure.h"

#include <QString>

#include <concepts>
#include <exception>
#include <optional>
#include <utility>

namespace zazo {

// The value of an async holder: loading, data or error.
// - While a directly invalidated holder recomputes, it is loading with isRefreshing set and
//   still carries the previous data (or error), so pages keep showing it.
// - While an automatic retry is pending, it is loading (not refreshing) with the last
//   failure attached in `error`.
template<typename T>
class AsyncValue {
public:
    enum class Kind { loading, data, error };

    static AsyncValue loading() { return AsyncValue(); }

    static AsyncValue data(T value) {
        AsyncValue v;
        v.kind_ = Kind::data;
        v.value_.emplace(std::move(value));
        return v;
    }

    static AsyncValue failure(std::exception_ptr error) {
        AsyncValue v;
        v.kind_ = Kind::error;
        v.error_ = std::move(error);
        return v;
    }

    // A retry is pending: loading, with the failure attached. What the holder was showing
    // (the old data of a refresh) stays, so a page keeps it on screen meanwhile.
    static AsyncValue retrying(std::exception_ptr lastFailure, const AsyncValue &current) {
        AsyncValue v;
        v.error_ = std::move(lastFailure);
        v.value_ = current.value_;
        v.isRefreshing_ = current.isRefreshing_ && current.value_.has_value();
        return v;
    }

    // Loading again after a direct invalidation, keeping what there was to show.
    static AsyncValue refreshing(const AsyncValue &previous) {
        if (!previous.hasValue() && !(previous.isError() || previous.isRefreshing_))
            return loading();
        AsyncValue v = previous;
        v.kind_ = Kind::loading;
        v.isRefreshing_ = true;
        return v;
    }

    Kind kind() const { return kind_; }
    bool isLoading() const { return kind_ == Kind::loading; }
    bool isData() const { return kind_ == Kind::data; }
    bool isError() const { return kind_ == Kind::error; }
    bool isRefreshing() const { return isRefreshing_; }

    bool hasValue() const { return value_.has_value(); }
    const T &value() const { return *value_; }
    const std::optional<T> &valueOrNull() const { return value_; }

    bool hasError() const { return static_cast<bool>(error_); }
    const std::exception_ptr &error() const { return error_; }
    QString errorText() const { return failureText(error_); }

    // What a page shows: the data or the error it has (also while refreshing it), the
    // loading display only when there is nothing to show.
    template<typename OnLoading, typename OnError, typename OnData>
    decltype(auto) when(OnLoading &&onLoading, OnError &&onError, OnData &&onData) const {
        if (kind_ == Kind::data) return onData(*value_);
        if (kind_ == Kind::error) return onError(error_);
        if (isRefreshing_ && value_) return onData(*value_);
        if (isRefreshing_ && error_) return onError(error_);
        return onLoading();
    }

    bool operator==(const AsyncValue &other) const {
        if (kind_ != other.kind_ || isRefreshing_ != other.isRefreshing_ || error_ != other.error_
            || value_.has_value() != other.value_.has_value())
            return false;
        if (!value_) return true;
        if constexpr (std::equality_comparable<T>) return *value_ == *other.value_;
        else return false;
    }

private:
    AsyncValue() = default;

    Kind kind_ = Kind::loading;
    std::optional<T> value_;
    std::exception_ptr error_;
    bool isRefreshing_ = false;
};

} // namespace zazo
