// The figures the tests only bound loosely, so that a busy machine cannot fail them: how long
// the event loop stalls while work runs beside it, how soon a missing program fails, and how
// far past its limit a hung tool is ended. Prints medians and worsts; judges nothing.
//
//   bench_responsiveness [runs]

#include "core/async/worker.h"
#include "core/process/process_runner.h"
#include "features/scanner/presentation/providers/scanner_providers.h"
#include "core/state/provider_container.h"
#include "support/await.h"
#include "support/event_loop_checker.h"
#include "support/fake_tools.h"
#include "support/generated_tree.h"
#include "support/temp_home.h"
#include "bench_figures.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace zazo;
using namespace std::chrono_literals;

namespace {

void report(const char *what, const std::vector<double> &figures) {
    std::printf("  %s: median %.1f ms, worst %.1f ms (%zu runs)\n", what, bench::median(figures),
                *std::max_element(figures.begin(), figures.end()), figures.size());
}

// Half a second of blocking work on a worker thread.
double gapDuringWorkerJob() {
    test::EventLoopChecker checker;
    auto slow = [] {
        std::this_thread::sleep_for(500ms);
        return 1;
    };
    test::awaitValue(runOnWorker(slow));
    checker.stop();
    return double(checker.longestGapMs());
}

// Four scans of one 100,000-file tree at once, as the overview starts them: the four folders
// of the home main() sets up all lead to it.
double gapDuringFourScans() {
    ProviderContainer container;
    test::EventLoopChecker checker;
    const std::array holders{&cacheItemsProvider, &logItemsProvider, &xcodeItemsProvider, &downloadsItemsProvider};
    for (const auto *holder : holders) container.read(*holder);
    for (const auto *holder : holders) test::await(container.future(*holder), 120s);
    checker.stop();
    return double(checker.longestGapMs());
}

double missingProgramFailure() {
    test::FakeTools tools; // PATH holds only the empty fake folder
    QElapsedTimer clock;
    clock.start();
    test::await(runProcess(QStringLiteral("df"), {QStringLiteral("-h")}));
    return double(clock.nsecsElapsed()) / 1e6;
}

// Time past a 300 ms limit until the call returns with the hung tool and its child ended.
double hungToolOvershoot() {
    test::FakeTools tools;
    tools.addHanging(QStringLiteral("df"), true);
    QElapsedTimer clock;
    clock.start();
    test::await(runProcess(QStringLiteral("df"), {QStringLiteral("-h")}, 300ms));
    return double(clock.nsecsElapsed()) / 1e6 - 300;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    test::TempHome home;
    const QString tree = home.mkdir(QStringLiteral("tree")) + QStringLiteral("/BigCache");
    if (test::generateTree(tree, 200, 500) < 0) {
        std::fprintf(stderr, "could not write the tree\n");
        return 1;
    }
    for (const QString &folder : {QStringLiteral("Library/Caches"), QStringLiteral("Library/Logs"),
                                  QStringLiteral("Library/Developer/Xcode/DerivedData"), QStringLiteral("Downloads")})
        home.symlink(home.path() + QStringLiteral("/tree"), folder);

    std::vector<double> workerGaps, scanGaps, missing, overshoot;
    for (int run = 0; run < runs; ++run) {
        workerGaps.push_back(gapDuringWorkerJob());
        scanGaps.push_back(gapDuringFourScans());
        missing.push_back(missingProgramFailure());
        overshoot.push_back(hungToolOvershoot());
    }
    std::printf("Responsiveness (tests allow %lld ms for a loop stall)\n", qint64(test::kStallBoundMs));
    report("longest loop gap, a worker job running", workerGaps);
    report("longest loop gap, four scans of 100,000 files running", scanGaps);
    report("a missing program's failure", missing);
    report("a hung tool (and its child, ignoring SIGTERM) ended past its 300 ms limit", overshoot);
    return 0;
}
