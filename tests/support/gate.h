#pragma once

#include <QObject>

namespace zazo::test {

// Holds a fake's answer back until the test opens it, to see loading, progress or overlap.
// Waiters resume on `co_await qCoro(&gate, &Gate::opened)`; one open() releases every waiter
// that is waiting at that moment.
class Gate : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

} // namespace zazo::test
