#pragma once

#include <QtTest>

// A case that cannot see what it needs (no Xvfb, no second file system, no walk to end)
// skips on a developer's machine, but fails under CI (the CI variable set, as .ci/run does):
// a CI machine that lost a package must never pass by skipping what it was meant to prove.
#define ZAZO_SKIP_OR_FAIL(reason)                                                                                      \
    do {                                                                                                               \
        if (qEnvironmentVariableIsSet("CI")) QFAIL(reason);                                                            \
        QSKIP(reason);                                                                                                 \
    } while (false)
