#include "support/scoped_env.h"

#include <QtGlobal>

namespace zazo::test {

ScopedEnv::ScopedEnv(const char *name, std::optional<QByteArray> value) : name_(name) {
    if (qEnvironmentVariableIsSet(name)) previous_ = qgetenv(name);
    if (value) qputenv(name, *value);
    else qunsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (previous_) qputenv(name_, *previous_);
    else qunsetenv(name_);
}

} // namespace zazo::test
