#pragma once

#include <QTest>
#include <QtGlobal>

// A test that cannot see what it needs skips on a developer's machine, but fails on CI
// (CI set), where a skipped check would pass unnoticed.
#define ZAZO_SKIP_OR_FAIL(message)                                                                 \
    do {                                                                                           \
        if (qEnvironmentVariableIsSet("CI")) QFAIL(message);                                       \
        QSKIP(message);                                                                            \
    } while (false)
