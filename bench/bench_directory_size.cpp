// A folder's recursive size against `du` computing the apparent size of the same tree, side
// by side in one run: a 200,000-file tree and a 1,000,000-file tree, warm cache and (when run
// as root, which may drop the page cache) cold cache, ours and du's runs interleaved. Then,
// on the large tree: the peak memory of this process during a walk, the time from cancel()
// to the walk's return, and the time from SIGTERM to the exit of the real program while it
// scans that tree.
//
//   bench_directory_size [repetitions] [tree-folder]
//   bench_directory_size --files 1000000 [repetitions]   one of the two generated trees only
//   bench_directory_size --measure FOLDER                 one walk, its total printed (for outside timers)
//
// The trees are generated in a temporary folder that is removed at the end; a tree-folder
// given instead is measured as it is and left alone.

#include "core/async/worker_pool.h"
#include "core/fs/folder_scan.h"
#include "core/fs/folder_walk.h"
#include "bench_figures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using zazo::bench::median;

namespace {

constexpr int kTopFolders = 100;
constexpr int kSubFolders = 99; // 100 top + 100 × 99 below = 10,000 folders

bool makeFolder(const QByteArray &path) { return ::mkdir(path.constData(), 0755) == 0 || errno == EEXIST; }

bool writeFile(const QByteArray &path, off_t length) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = ::ftruncate(fd, length) == 0;
    ::close(fd);
    return ok;
}

// 10,000 folders of `filesPerFolder` files each: 20 for 200,000 files, 100 for a million.
bool generateTree(const QString &root, int filesPerFolder) {
    const QByteArray base = QFile::encodeName(root);
    std::printf("generating %d files in %d folders under %s …\n", kTopFolders * (kSubFolders + 1) * filesPerFolder,
                kTopFolders * (kSubFolders + 1), base.constData());
    std::fflush(stdout);
    if (!makeFolder(base)) return false;
    qint64 n = 0;
    for (int t = 0; t < kTopFolders; ++t) {
        const QByteArray top = base + "/top" + QByteArray::number(t);
        if (!makeFolder(top)) return false;
        for (int s = -1; s < kSubFolders; ++s) {
            const QByteArray folder = s < 0 ? top : top + "/sub" + QByteArray::number(s);
            if (!makeFolder(folder)) return false;
            for (int f = 0; f < filesPerFolder; ++f, ++n) {
                if (!writeFile(folder + "/file" + QByteArray::number(f) + ".dat", (n * 7919) % 65536)) return false;
            }
        }
    }
    ::sync();
    return true;
}

QStringList duArguments(const QString &root) {
#if defined(__APPLE__)
    return {QStringLiteral("-sk"), QStringLiteral("-A"), root};
#else
    return {QStringLiteral("-s"), QStringLiteral("--apparent-size"), QStringLiteral("-B1"), root};
#endif
}

// Empties the page cache so that the next run reads the disk. Root only, Linux only.
bool dropCaches() {
    ::sync();
    const int fd = ::open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, "3\n", 2) == 2;
    ::close(fd);
    return ok;
}

// Wall time of one `du` run, process start included, as a user would meet it.
double runDu(const QString &root, QByteArray *output) {
    QElapsedTimer clock;
    clock.start();
    QProcess du;
    du.start(QStringLiteral("du"), duArguments(root));
    du.waitForFinished(-1);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    *output = du.readAllStandardOutput().trimmed();
    return ms;
}

double runOurs(const QString &root, qint64 *total) {
    QElapsedTimer clock;
    clock.start();
    *total = QCoro::waitFor(zazo::folderApparentSize(root, zazo::WorkerPool::walks()));
    return double(clock.nsecsElapsed()) / 1e6;
}

// Ours and du's, interleaved so that both meet the same conditions; cold: the page cache
// dropped before every run.
bool compare(const QString &root, int repetitions, bool cold) {
    qint64 total = 0;
    QByteArray duOutput;
    if (!cold) { // warm the cache for both
        runOurs(root, &total);
        runDu(root, &duOutput);
    }
    std::vector<double> ours;
    std::vector<double> du;
    for (int i = 0; i < repetitions; ++i) {
        if (cold && !dropCaches()) return false;
        ours.push_back(runOurs(root, &total));
        if (cold && !dropCaches()) return false;
        du.push_back(runDu(root, &duOutput));
    }
    const double oursMs = median(ours);
    const double duMs = median(du);
    std::printf("  %s: getDirectorySize %lld bytes, du %s; median of %d: ours %.1f ms, du %.1f ms, ratio %.2f\n",
                cold ? "cold" : "warm", static_cast<long long>(total), duOutput.split('\t').first().constData(),
                repetitions, oursMs, duMs, oursMs / duMs);
    std::fflush(stdout);
    return true;
}

void peakMemory(const QString &root) {
    const bool wasReset = zazo::bench::resetPeak();
    qint64 total = 0;
    runOurs(root, &total);
    std::printf("  peak memory of this process during the walk: %.1f MB%s\n", double(zazo::bench::statusKb("VmHWM:")) / 1024,
                wasReset ? "" : " (since start: the peak could not be reset)");
}

void cancelLatency(const QString &root) {
    std::vector<double> latencies;
    for (int i = 0; i < 7; ++i) {
        zazo::CancellationSource cancel;
        std::promise<qint64> ended;
        QElapsedTimer clock;
        clock.start();
        zazo::startFolderWalk(zazo::WorkerPool::walks(), zazo::openFolder(root)->duplicate(), {QByteArray()},
                              cancel.token(), [&](zazo::WalkTotals) { ended.set_value(clock.nsecsElapsed()); });
        QThread::msleep(100);
        const qint64 cancelledAt = clock.nsecsElapsed();
        cancel.cancel();
        latencies.push_back(double(ended.get_future().get() - cancelledAt) / 1e6);
    }
    std::printf("  cancel() to the walk's return: median %.2f ms, worst %.2f ms\n", median(latencies),
                *std::max_element(latencies.begin(), latencies.end()));
}

bool walksBelow(qint64 pid, const QString &folder) {
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &entry : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds.filePath(entry)).startsWith(folder + QLatin1Char('/'))) return true;
    return false;
}

// The real program, offscreen, on a HOME whose four scanned folders lead to the tree.
void sigtermToExit(const QString &root) {
    QTemporaryDir home;
    for (const char *folder : {"/Library/Developer/Xcode", "/Library"}) QDir().mkpath(home.path() + QLatin1String(folder));
    for (const char *folder : {"/Library/Caches", "/Library/Logs", "/Library/Developer/Xcode/DerivedData", "/Downloads"})
        QFile::link(root, home.path() + QLatin1String(folder));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::vector<double> endings;
    for (int i = 0; i < 5; ++i) {
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(ZAZO_RUNNER_PATH), {});
        if (!program.waitForStarted(5000)) break;
        QElapsedTimer waiting;
        waiting.start();
        while (!walksBelow(program.processId(), root) && waiting.elapsed() < 10000) QThread::msleep(5);
        if (!walksBelow(program.processId(), root)) {
            program.kill();
            program.waitForFinished();
            std::printf("  SIGTERM to exit: not measured, the program started no scan of its folders\n");
            return;
        }
        QThread::msleep(300); // well inside the walk
        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(program.processId()), SIGTERM);
        program.waitForFinished(10000);
        endings.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
            std::printf("  the program ended with status %d\n", program.exitCode());
    }
    if (endings.empty()) return;
    std::printf("  SIGTERM to exit of the program mid-scan: median %.0f ms, worst %.0f ms (%zu runs)\n", median(endings),
                *std::max_element(endings.begin(), endings.end()), endings.size());
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    std::vector<int> filesPerFolder{20, 100};
    if (args.size() >= 3 && args[1] == QLatin1String("--files")) {
        filesPerFolder = {args[2].toInt() / (kTopFolders * (kSubFolders + 1))};
        if (filesPerFolder.front() != 20 && filesPerFolder.front() != 100) {
            std::fprintf(stderr, "--files takes 200000 or 1000000\n");
            return 2;
        }
        args.remove(1, 2);
    }
    if (args.size() == 3 && args[1] == QLatin1String("--measure")) {
        std::printf("%lld\n", static_cast<long long>(QCoro::waitFor(zazo::folderApparentSize(args[2], zazo::WorkerPool::walks()))));
        return 0;
    }
    const int repetitions = args.size() > 1 ? std::max(1, args[1].toInt()) : 5;
    const bool canDrop = ::geteuid() == 0 && dropCaches();
    std::printf("%d cores, %d walk threads; %s\n", QThread::idealThreadCount(), zazo::WorkerPool::walks().maxThreads(),
                canDrop ? "warm and cold cache (page cache dropped before each cold run)"
                        : "warm cache only: dropping the page cache needs root");

    if (args.size() > 2) {
        std::printf("tree: %s\n", qPrintable(args[2]));
        return compare(args[2], repetitions, false) && (!canDrop || compare(args[2], repetitions, true)) ? 0 : 1;
    }

    QTemporaryDir scratch;
    if (!scratch.isValid()) return 1;
    for (int files : filesPerFolder) {
        const QString root = scratch.path() + QStringLiteral("/tree-%1").arg(files);
        if (!generateTree(root, files)) {
            std::fprintf(stderr, "could not build the tree under %s\n", qPrintable(root));
            return 1;
        }
        std::printf("%d files:\n", kTopFolders * (kSubFolders + 1) * files);
        if (!compare(root, repetitions, false)) return 1;
        if (canDrop && !compare(root, repetitions, true)) return 1;
        if (files == 100) {
            peakMemory(root);
            cancelLatency(root);
            sigtermToExit(root);
        }
    }
    std::printf("removing the trees …\n");
    return 0;
}
