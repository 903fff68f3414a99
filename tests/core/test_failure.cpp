/*
 * Checks how exceptions are turned into display text and sorted into those worth retrying and
 * those that are not. The checks pass exceptions as std::exception_ptr to the free functions, so
 * the dynamic type decides the answer. A DependencyFailure is judged by the cause it wraps.
 */
#include "core/failure.h"

#include <QTest>

#include <stdexcept>

using namespace zazo;

class TestFailure : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textForms() {
        QCOMPARE(Failure(QStringLiteral("HOME environment variable not found")).toString(),
                 QStringLiteral("Exception: HOME environment variable not found"));
        QCOMPARE(FormatFailure(QStringLiteral("bad line")).toString(), QStringLiteral("FormatException: bad line"));
        QCOMPARE(failureText(std::make_exception_ptr(Failure(QStringLiteral("x")))), QStringLiteral("Exception: x"));
        QCOMPARE(failureText(std::make_exception_ptr(FormatFailure(QStringLiteral("y")))),
                 QStringLiteral("FormatException: y"));
        QCOMPARE(failureText(std::make_exception_ptr(std::runtime_error("z"))), QStringLiteral("Exception: z"));
        // Something thrown that is not a std::exception has no message to take, so a fixed text
        // stands in.
        QCOMPARE(failureText(std::make_exception_ptr(42)), QStringLiteral("Exception: unknown error"));
        const auto cause = std::make_exception_ptr(FormatFailure(QStringLiteral("z")));
        QCOMPARE(failureText(std::make_exception_ptr(DependencyFailure(cause))), QStringLiteral("FormatException: z"));
        // what() returns the bare message as UTF-8, without the prefix that toString() adds; the
        // accented letter would expose another encoding.
        QCOMPARE(QString::fromUtf8(Failure(QStringLiteral("Dados do Usuário")).what()),
                 QStringLiteral("Dados do Usuário"));
        QCOMPARE(DefiniteFailure(QStringLiteral("No permission")).toString(), QStringLiteral("Exception: No permission"));
    }

    void programmingFaults() {
        QVERIFY(isProgrammingFault(std::make_exception_ptr(std::logic_error("bug"))));
        // std::out_of_range derives from std::logic_error, so derived types count as well.
        QVERIFY(isProgrammingFault(std::make_exception_ptr(std::out_of_range("bug"))));
        QVERIFY(!isProgrammingFault(std::make_exception_ptr(Failure(QStringLiteral("io")))));
        QVERIFY(!isProgrammingFault(std::make_exception_ptr(std::runtime_error("io"))));
        // A null pointer means no exception and must be answered without rethrowing it, which
        // would be undefined behaviour.
        QVERIFY(!isProgrammingFault(nullptr));
        QVERIFY(isProgrammingFault(std::make_exception_ptr(DependencyFailure(std::make_exception_ptr(std::logic_error("b"))))));
    }

    // Covers more than programming faults: a DefiniteFailure is an answer that another attempt
    // would not change. Plain and format failures stay open to retries.
    void neverRetried() {
        QVERIFY(isNeverRetried(std::make_exception_ptr(std::logic_error("bug"))));
        QVERIFY(isNeverRetried(std::make_exception_ptr(DefiniteFailure(QStringLiteral("refused")))));
        // The wrapper must not hide the cause, or a holder waiting on a refused one would retry
        // it.
        QVERIFY(isNeverRetried(std::make_exception_ptr(DependencyFailure(std::make_exception_ptr(DefiniteFailure(QStringLiteral("r")))))));
        QVERIFY(!isNeverRetried(std::make_exception_ptr(Failure(QStringLiteral("io")))));
        QVERIFY(!isNeverRetried(std::make_exception_ptr(FormatFailure(QStringLiteral("io")))));
        QVERIFY(!isNeverRetried(nullptr));
    }
};

QTEST_GUILESS_MAIN(TestFailure)
#include "test_failure.moc"
