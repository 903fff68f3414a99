// Parse time of a large verbose Docker report: 5,000 items (2,000 images, 1,500 containers,
// 1,000 volumes, 500 build-cache records), as `docker system df -v --format {{json .}}`
// prints them on one line. Above 50 ms a parse would stall the UI thread: the data source
// reads the report on a worker thread.
//
//   bench_docker_reports [repetitions]

#include "features/docker/data/models/docker_inventory_model.h"
#include "bench_figures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Works out every field from the loop index alone, so each call gives the same text and runs can
// be compared. Chained arg() calls fill the lowest-numbered marker left, so their order must
// follow the numbers; a repeated marker gets the same value everywhere. Image 905 has 10 + 905 %
// 900 = 15 for %5 and 5 for %6, hence the size 15.5MB.
QString report() {
    QStringList images, containers, volumes, cache;
    for (int i = 0; i < 2000; ++i)
        images << QStringLiteral(R"j({"Containers":"%1","CreatedAt":"2024-05-14 02:31:07 -0300 -03","CreatedSince":"%2 weeks ago","Digest":"<none>","ID":"sha256:%3","Repository":"registry.example.com/team/service-%4","SharedSize":"12.5MB","Size":"%5.%6MB","Tag":"build-%4","UniqueSize":"%5MB","VirtualSize":"%5.%6MB"})j")
                      .arg(i % 3).arg(i % 52).arg(i, 12, 16, QLatin1Char('0')).arg(i).arg(10 + i % 900).arg(i % 10);
    // Container i refers to image i by repository and tag, which exists because there are fewer
    // containers than images. Sizes are in plain bytes here, so number 20 reads "140B (virtual
    // 431MB)".
    for (int i = 0; i < 1500; ++i)
        containers << QStringLiteral(R"j({"Command":"\"docker-entrypoint.s…\"","CreatedAt":"2024-05-18 09:12:44 -0300 -03","ID":"%1","Image":"registry.example.com/team/service-%2:build-%2","Labels":"com.docker.compose.project=p%2","LocalVolumes":"1","Mounts":"vol-%2","Names":"container-%2","Networks":"bridge","Ports":"","RunningFor":"2 days ago","Size":"%3B (virtual 431MB)","State":"exited","Status":"Exited (0) %2 hours ago"})j")
                          .arg(i, 12, 16, QLatin1Char('0')).arg(i).arg(i * 7 % 100000);
    // Names alternate between two shapes: 254 becomes app-data-254, 255 becomes thirty zeros and
    // ff.
    for (int i = 0; i < 1000; ++i)
        volumes << QStringLiteral(R"j({"Driver":"local","Labels":"","Links":"%1","Mountpoint":"/var/lib/docker/volumes/v%2/_data","Name":"%3","Scope":"local","Size":"%4.%5kB"})j")
                       .arg(i % 2).arg(i).arg(i % 2 ? QStringLiteral("%1").arg(i, 32, 16, QLatin1Char('0')) : QStringLiteral("app-data-%1").arg(i))
                       .arg(i % 999).arg(i % 10);
    for (int i = 0; i < 500; ++i)
        cache << QStringLiteral(R"j({"CacheType":"regular","CreatedSince":"2 weeks ago","Description":"mount / from exec /bin/sh -c npm ci","ID":"%1","InUse":"false","LastUsedSince":"2 weeks ago","Shared":"false","Size":"%2MB","UsageCount":"3"})j")
                     .arg(i, 12, 36, QLatin1Char('0')).arg(i % 300);
    return QStringLiteral("{\"BuildCache\":[") + cache.join(QLatin1Char(',')) + QStringLiteral("],\"Containers\":[")
           + containers.join(QLatin1Char(',')) + QStringLiteral("],\"Images\":[") + images.join(QLatin1Char(','))
           + QStringLiteral("],\"Volumes\":[") + volumes.join(QLatin1Char(',')) + QStringLiteral("]}\n");
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // Text that is not a number converts to 0 and is raised to 1, so the list of times is never
    // empty.
    const int repetitions = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    const QString text = report();

    std::vector<double> times;
    qsizetype items = 0;
    for (int r = 0; r < repetitions; ++r) {
        QElapsedTimer clock;
        clock.start();
        const zazo::DockerInventoryEntity inventory = zazo::DockerInventoryModel::fromSystemDfVerbose(text);
        // The clock is read before the items are counted and before the inventory is destroyed, so
        // neither is part of the figure.
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        // The 500 stands for the build-cache records and must match the last loop in report(); the
        // other three sizes come from the parsed result.
        items = inventory.images.size() + inventory.containers.size() + inventory.volumes.size() + 500;
    }
    // median() sorts its own copy, so the times still need sorting here before front and back are
    // the best and the worst.
    const double middle = zazo::bench::median(times);
    std::sort(times.begin(), times.end());
    // Converted to UTF-8 because QString counts UTF-16 units: the ellipsis in each container's
    // command is one unit but three bytes.
    std::printf("verbose report: %lld items, %.1f MB of JSON\n", static_cast<long long>(items), double(text.toUtf8().size()) / 1e6);
    std::printf("parse: median %.1f ms, best %.1f ms, worst %.1f ms over %d runs (a UI-thread stall may last 50 ms)\n",
                middle, times.front(), times.back(), repetitions);
    return 0;
}
