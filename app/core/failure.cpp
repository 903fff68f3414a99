/*
 * Turns failures into text and sorts them by type for callers that hold only an exception pointer.
 * Each helper rethrows the exception to let the catch clauses identify it, and looks through a
 * DependencyFailure to its cause, however deeply nested.
 */
#include "core/failure.h"

#include <stdexcept>

namespace zazo {

// The parameter is moved from, so utf8_ is built from message_, which must therefore be declared
// first.
Failure::Failure(QString message)
    : message_(std::move(message)), utf8_(message_.toStdString()) {}

QString Failure::toString() const { return kindName() + QStringLiteral(": ") + message_; }

ProcessStartFailure::ProcessStartFailure(const QString &program, const QString &reason)
    : Failure(program + QStringLiteral(": ") + reason) {}

QString failureText(const std::exception_ptr &error) {
    // Rethrowing a null pointer is undefined, so null is answered beforehand, here with an empty
    // text.
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const DependencyFailure &wrapped) {
        return failureText(wrapped.cause());
    } catch (const Failure &failure) {
        return failure.toString();
    } catch (const std::exception &other) {
        return QStringLiteral("Exception: ") + QString::fromUtf8(other.what());
    } catch (...) {
        return QStringLiteral("Exception: unknown error");
    }
}

bool isProgrammingFault(const std::exception_ptr &error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const DependencyFailure &wrapped) {
        return isProgrammingFault(wrapped.cause());
    } catch (const std::logic_error &) {
        return true;
    } catch (...) {
        return false;
    }
}

bool isNeverRetried(const std::exception_ptr &error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const DependencyFailure &wrapped) {
        return isNeverRetried(wrapped.cause());
    } catch (const DefiniteFailure &) {
        return true;
    } catch (...) {
        // What is not a DefiniteFailure is still never retried when it is a programming fault.
        return isProgrammingFault(error);
    }
}

} // namespace zazo
