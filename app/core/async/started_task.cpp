/*
 * Wraps a task in a second coroutine that catches whatever escapes it, so nobody has to await the
 * result.
 */
#include "core/async/started_task.h"

#include "core/failure.h"
#include "core/log_categories.h"

#include <exception>

namespace zazo {
namespace {

QCoro::Task<> reportFailure(QCoro::Task<> task, QString what) {
    try {
        co_await std::move(task);
    } catch (...) {
        qCWarning(lcTask).noquote() << what << "failed:" << failureText(std::current_exception());
    }
}

} // namespace

// QCoro tasks start eagerly and run on after their handle is dropped, so discarding this one is
// enough.
void startTask(QCoro::Task<> task, QString what) { reportFailure(std::move(task), std::move(what)); }

} // namespace zazo
