#pragma once

#include <QByteArray>
#include <optional>

namespace zazo::test {

// Sets (or unsets) one environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char *name, std::optional<QByteArray> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *name_;
    std::optional<QByteArray> previous_;
};

} // namespace zazo::test
