// The Docker page with a large engine (3,000 images, 500 volumes, 1,000 containers by
// default): time on the UI thread from the inventory in hand to the painted page, when the
// page first shows it and when a new inventory replaces it, and the memory the page adds.
//
//   bench_docker_inventory [images] [volumes] [containers] [repetitions]
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.

#include "core/state/provider_container.h"
#include "features/docker/presentation/pages/docker_usage_page.h"
#include "features/docker/presentation/providers/docker_providers.h"
#include "features/docker/presentation/widgets/docker_inventory_list.h"
#include "bench_figures.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zazo;

using zazo::bench::median;
using zazo::bench::residentMiB;

namespace {

DockerInventoryEntity makeInventory(int images, int volumes, int containers, int variant) {
    DockerInventoryEntity inventory;
    inventory.images.reserve(images);
    for (int i = 0; i < images; ++i)
        inventory.images.append({QStringLiteral("registry.example.com/team/service-%1").arg(i), QStringLiteral("v%1").arg(variant),
                                 qint64(images - i) * 1048576, i % 3 == 0 ? 0 : 1, QStringLiteral("%1 days ago").arg(i % 30)});
    inventory.volumes.reserve(volumes);
    for (int i = 0; i < volumes; ++i)
        inventory.volumes.append({i % 5 == 0 ? QStringLiteral("project-%1-db").arg(i) : QStringLiteral("%1").arg(i, 64, 16, QLatin1Char('a')),
                                  qint64(volumes - i) * 4194304, i % 4});
    inventory.containers.reserve(containers);
    for (int i = 0; i < containers; ++i)
        inventory.containers.append({QStringLiteral("worker-%1").arg(i), QStringLiteral("registry.example.com/team/service-%1:v1").arg(i % images),
                                     i % 2 ? QStringLiteral("Up 2 hours") : QStringLiteral("Exited (0) 3 days ago"), qint64(i) * 4096});
    inventory.buildCacheBytes = 5368709120;
    return inventory;
}

DockerUsageEntity runningEngine() {
    DockerUsageEntity usage;
    usage.installed = true;
    usage.engineReachable = true;
    usage.appRunning = true;
    usage.dataFolder = QStringLiteral("/Users/dev/Library/Containers/com.docker.docker/Data/vms/0/data");
    usage.diskImagePath = usage.dataFolder + QStringLiteral("/Docker.raw");
    usage.actualBytes = qint64(48) << 30;
    usage.apparentBytes = qint64(128) << 30;
    usage.volumeMountPoint = QStringLiteral("/System/Volumes/Data");
    usage.volumeFileSystem = QStringLiteral("apfs");
    return usage;
}

// Runs the event loop until the page lists `rows` rows of the given variant, then paints it.
bool settle(DockerUsagePage &page, int rows, const QString &firstImage) {
    QElapsedTimer limit;
    limit.start();
    while (limit.elapsed() < 10000) {
        QCoreApplication::processEvents();
        const auto *list = page.findChild<DockerInventoryList *>();
        if (list && list->model()->rowCount() == rows
            && list->inventoryModel()->inventory().images.value(0).name() == firstImage) {
            QCoreApplication::processEvents();
            page.repaint();
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto argument = [&](int index, int fallback) { return argc > index ? std::max(1, std::atoi(argv[index])) : fallback; };
    const int images = argument(1, 3000);
    const int volumes = argument(2, 500);
    const int containers = argument(3, 1000);
    const int repetitions = argument(4, 7);
    const DockerInventoryEntity first = makeInventory(images, volumes, containers, 1);
    const DockerInventoryEntity second = makeInventory(images, volumes, containers, 2);
    const DockerUsageEntity usage = runningEngine();

    struct Run {
        double firstShowMs = 0, replacedMs = 0, memoryMiB = 0;
        bool ok = false;
    };
    const auto run = [&usage](const DockerInventoryEntity &first, const DockerInventoryEntity &second) {
        Run result;
        const int rows = int(first.images.size() + first.volumes.size() + first.containers.size()) + 3;
        auto computations = std::make_shared<int>(0);
        ProviderContainer container(
            {dockerUsageProvider.overrideWith([usage](Ref) -> QCoro::Task<DockerUsageEntity> { co_return usage; }),
             dockerInventoryProvider.overrideWith([=](Ref) -> QCoro::Task<DockerInventoryEntity> {
                 co_return (*computations)++ == 0 ? first : second;
             })});
        // Reading the engine is the data source's business: have both answers before timing.
        (void)container.read(dockerUsageProvider);
        const Subscription keepInventory = container.listen(dockerInventoryProvider, [] {});
        QCoreApplication::processEvents();
        const double before = residentMiB();

        QElapsedTimer timer;
        timer.start();
        DockerUsagePage page(container);
        page.resize(900, 800);
        page.show();
        if (!settle(page, rows, first.images.first().name())) return result;
        result.firstShowMs = timer.nsecsElapsed() / 1e6;
        result.memoryMiB = residentMiB() - before;

        // A new inventory arrives, as after a prune; the page is drawn with it.
        timer.restart();
        container.invalidate(dockerInventoryProvider);
        if (!settle(page, rows, second.images.first().name())) return result;
        result.replacedMs = timer.nsecsElapsed() / 1e6;
        result.ok = true;
        return result;
    };

    // A page with a one-item inventory first, so that font, style and allocator set-up is
    // not counted as the large page's memory.
    if (!run(makeInventory(1, 1, 1, 1), makeInventory(1, 1, 1, 2)).ok) {
        std::fprintf(stderr, "the warm-up page never showed its inventory\n");
        return 1;
    }
    std::vector<double> firstShow, replaced;
    double memory = 0;
    for (int r = 0; r < repetitions; ++r) {
        const Run result = run(first, second);
        if (!result.ok) {
            std::fprintf(stderr, "the page never listed all %d items\n", images + volumes + containers);
            return 1;
        }
        firstShow.push_back(result.firstShowMs);
        replaced.push_back(result.replacedMs);
        if (r == 0) memory = result.memoryMiB; // later runs reuse what the first freed
    }

    std::printf("Docker page, %d images, %d volumes, %d containers; median of %d runs (UI thread, to the painted page):\n",
                images, volumes, containers, repetitions);
    std::printf("  first show        %7.2f ms   (budget 300 ms)\n", median(firstShow));
    std::printf("  new inventory     %7.2f ms   (budget 300 ms)\n", median(replaced));
    std::printf("  memory added      %7.2f MiB  (first large page, after a small one)\n", memory);
    return median(firstShow) <= 300 && median(replaced) <= 300 ? 0 : 2;
}
