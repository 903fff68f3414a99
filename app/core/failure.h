#pragma once

#include <QString>

#include <exception>
#include <string>

namespace zazo {

// A failure the user may see: raised by data sources, turned into an error state by the
// async holders, and shown by pages after their own lead-in through toString().
class Failure : public std::exception {
public:
    explicit Failure(QString message);

    const QString &message() const noexcept { return message_; }
    // "Exception: " + message for a general failure; other kinds put their own name first.
    QString toString() const;
    const char *what() const noexcept override { return utf8_.c_str(); }

protected:
    virtual QString kindName() const { return QStringLiteral("Exception"); }

private:
    QString message_;
    std::string utf8_;
};

// Tool output that could not be read in the expected format.
class FormatFailure : public Failure {
public:
    using Failure::Failure;

protected:
    QString kindName() const override { return QStringLiteral("FormatException"); }
};

// A definite answer that trying again cannot change (a privacy refusal, ...): the holders show
// it at once instead of retrying it for half a minute behind a spinner.
class DefiniteFailure : public Failure {
public:
    using Failure::Failure;
};

// An external program that could not be started at all (missing, not executable).
class ProcessStartFailure : public Failure {
public:
    ProcessStartFailure(const QString &program, const QString &reason);

protected:
    QString kindName() const override { return QStringLiteral("ProcessException"); }
};

// Raised into a holder's computation that awaited another holder which ended in error. That
// holder has used up its own retries already, so the awaiting holder ends with the same
// error at once instead of retrying it; text and kind are those of the cause.
class DependencyFailure : public std::exception {
public:
    explicit DependencyFailure(std::exception_ptr cause) : cause_(std::move(cause)) {}
    const std::exception_ptr &cause() const noexcept { return cause_; }
    const char *what() const noexcept override { return "a watched holder failed"; }

private:
    std::exception_ptr cause_;
};

// The text form of any captured exception: a Failure's own form, otherwise "Exception: "
// and whatever the exception says about itself.
QString failureText(const std::exception_ptr &error);

// Programming faults (std::logic_error and its kind) are never retried or dressed up.
bool isProgrammingFault(const std::exception_ptr &error);

// Failures that the holders show at once, without retrying: programming faults and definite answers.
bool isNeverRetried(const std::exception_ptr &error);

} // namespace zazo
