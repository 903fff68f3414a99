#pragma once

#include "core/process/process_runner.h"
#include "support/await.h"
#include "support/event_loop_checker.h"
#include "support/fake_tools.h"

#include <chrono>
#include <vector>

namespace zazo::test {

// The longest event-loop gap that starting seven trivial processes, one per turn, costs on
// this machine right now. Qt starts a child with vfork semantics: the loop waits until the
// child has begun to run, which on a busy machine alone can take longer than 50 ms. A test
// of the loop's responsiveness during work that runs tools allows for this much and no more.
inline qint64 processStartGapMs(FakeTools &tools) {
    tools.add(QStringLiteral("true"), QString());
    EventLoopChecker checker;
    auto seven = []() -> QCoro::Task<int> {
        std::vector<QCoro::Task<ProcessResult>> runs;
        // runProcess gives each start a turn of its own.
        for (int i = 0; i < 7; ++i) runs.push_back(runProcess(QStringLiteral("true"), {}, std::chrono::seconds(10)));
        for (auto &run : runs) co_await run;
        co_return 0;
    };
    awaitValue(seven());
    checker.stop();
    return checker.longestGapMs();
}

// The loop may stall for the tests' loose bound, or for what starting processes costs here
// right now, whichever is more.
inline qint64 allowedGapMs(qint64 processStartGap) { return std::max<qint64>(kStallBoundMs, 2 * processStartGap); }

} // namespace zazo::test
