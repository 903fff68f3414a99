// Not a test of its own: test_await runs these functions one at a time and reads how each
// one fails, which a test cannot do about itself.
#include "core/failure.h"
#include "support/await.h"
#include "support/gate.h"

#include <QTest>

#include <qcoro/qcorosignal.h>

using namespace std::chrono_literals;

class AwaitProbe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void neverEnds() {
        zazo::test::Gate gate; // never opened
        auto hanging = [&]() -> QCoro::Task<int> {
            co_await qCoro(&gate, &zazo::test::Gate::opened);
            co_return 1;
        };
        QCOMPARE(zazo::test::awaitValue(hanging(), 300ms), 1);
    }

    void throws() {
        auto failing = []() -> QCoro::Task<int> {
            throw zazo::Failure(QStringLiteral("disk went away"));
            co_return 1;
        };
        QCOMPARE(zazo::test::awaitValue(failing()), 1);
    }
};

QTEST_GUILESS_MAIN(AwaitProbe)
#include "await_probe.moc"
