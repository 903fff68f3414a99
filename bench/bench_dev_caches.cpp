// The developer caches page measuring ten caches of many files each, side by side on the walk
// pool: time until every size is in, and the longest stall of the window's event loop meanwhile
// (the budget is 50 ms). The caches are generated in a temporary HOME; no tool is run (PATH and
// the standard tool folders point at an empty folder).
//
//   bench_dev_caches [files per cache]     (default 100,000)
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.

#include "core/process/tool_search_path.h"
#include "core/state/provider_container.h"
#include "features/dev_caches/presentation/pages/dev_caches_page.h"
#include "support/event_loop_checker.h"
#include "support/generated_tree.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace zazo;

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int files = argc > 1 ? std::max(100, std::atoi(argv[1])) : 100000;
    QTemporaryDir home;
    QTemporaryDir noTools;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("PATH", QFile::encodeName(noTools.path()));
    QApplication app(argc, argv);
    setStandardToolFolderRoot(noTools.path());

    const char *const caches[] = {".npm/_cacache", "Library/Caches/Yarn", "Library/pnpm/store", ".bun/install/cache",
                                  ".gradle/caches", ".m2/repository", ".cargo/registry", "go/pkg/mod",
                                  "Library/Caches/pip", ".nuget/packages"};
    std::printf("generating 10 caches of %d files...\n", files);
    qint64 bytes = 0;
    for (const char *cache : caches) {
        const QString root = home.path() + QLatin1Char('/') + QLatin1String(cache);
        QDir().mkpath(QFileInfo(root).path());
        const qint64 written = test::generateTree(root, files / 500, 500);
        if (written < 0) {
            std::fprintf(stderr, "could not generate %s\n", cache);
            return 1;
        }
        bytes += written;
    }

    ProviderContainer container;
    QElapsedTimer clock;
    clock.start();
    DevCachesPage page(container);
    page.resize(800, 700);
    page.show();
    // Building and first painting the page is start-up's figure, not the walks': the loop is
    // watched from the first frame on, while the list is read and the walks run.
    QCoreApplication::processEvents();
    test::EventLoopChecker checker;
    const auto measured = [&page] {
        const auto rows = page.rows();
        return rows.size() == 10
               && std::all_of(rows.begin(), rows.end(), [](const DevCacheRow *row) { return row->data().measured; });
    };
    while (!measured()) QTest::qWait(5);
    const qint64 elapsed = clock.elapsed();
    checker.stop();
    qint64 shown = 0;
    for (const DevCacheRow *row : page.rows()) shown += row->data().bytes;
    std::printf("10 caches x %d files: all sizes in after %lld ms; longest UI gap %lld ms (budget 50 ms); %s\n", files,
                elapsed, checker.longestGapMs(), shown == bytes ? "sizes match" : "SIZES DIFFER");
    return shown == bytes ? 0 : 1;
}
