// A folder's recursive size against `du` computing the apparent size of the same tree, side
// by side in one run, warm cache for both.
//
//   bench_directory_size [tree-folder] [repetitions]
//
// The tree (about 200,000 files in 10,000 folders) is generated on first use under the
// temporary folder and reused by later runs.

#include "features/scanner/data/datasources/scanner_datasource_impl.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kTopFolders = 100;
constexpr int kSubFolders = 99; // 100 top + 100 × 99 below = 10,000 folders
constexpr int kFilesPerFolder = 20;

bool makeFolder(const QByteArray &path) { return ::mkdir(path.constData(), 0755) == 0 || errno == EEXIST; }

bool writeFile(const QByteArray &path, off_t length) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = ::ftruncate(fd, length) == 0;
    ::close(fd);
    return ok;
}

// Builds the tree unless a finished one is already there (its marker file is written last).
bool ensureTree(const QString &root) {
    const QByteArray base = QFile::encodeName(root);
    const QByteArray marker = base + "/.complete";
    if (QFile::exists(QFile::decodeName(marker))) return true;
    std::printf("generating %d files in %d folders under %s …\n", kTopFolders * (kSubFolders + 1) * kFilesPerFolder,
                kTopFolders * (kSubFolders + 1), base.constData());
    if (!makeFolder(base)) return false;
    int n = 0;
    for (int t = 0; t < kTopFolders; ++t) {
        const QByteArray top = base + "/top" + QByteArray::number(t);
        if (!makeFolder(top)) return false;
        for (int s = -1; s < kSubFolders; ++s) {
            const QByteArray folder = s < 0 ? top : top + "/sub" + QByteArray::number(s);
            if (!makeFolder(folder)) return false;
            for (int f = 0; f < kFilesPerFolder; ++f, ++n) {
                if (!writeFile(folder + "/file" + QByteArray::number(f) + ".dat", (n * 7919) % 65536)) return false;
            }
        }
    }
    return writeFile(marker, 0);
}

QStringList duArguments(const QString &root) {
#if defined(__APPLE__)
    return {QStringLiteral("-sk"), QStringLiteral("-A"), root};
#else
    return {QStringLiteral("-s"), QStringLiteral("--apparent-size"), QStringLiteral("-B1"), root};
#endif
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

double runOurs(zazo::ScannerDatasourceImpl &source, const QString &root, qint64 *total) {
    QElapsedTimer clock;
    clock.start();
    *total = QCoro::waitFor(source.getDirectorySize(root));
    return double(clock.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString root = args.size() > 1 ? args[1] : QDir::tempPath() + QStringLiteral("/zazo-bench-tree-200k");
    const int repetitions = args.size() > 2 ? std::max(1, args[2].toInt()) : 7;

    if (!ensureTree(root)) {
        std::fprintf(stderr, "could not build the tree under %s\n", qPrintable(root));
        return 1;
    }

    zazo::ScannerDatasourceImpl source;
    qint64 total = 0;
    QByteArray duOutput;
    runOurs(source, root, &total); // warm the cache for both
    runDu(root, &duOutput);
    if (duOutput.isEmpty()) {
        std::fprintf(stderr, "du gave no output\n");
        return 1;
    }

    std::vector<double> ours;
    std::vector<double> du;
    for (int i = 0; i < repetitions; ++i) { // interleaved, so that both meet the same conditions
        ours.push_back(runOurs(source, root, &total));
        du.push_back(runDu(root, &duOutput));
    }
    const double oursMs = median(ours);
    const double duMs = median(du);
    std::printf("tree: %s\n", qPrintable(root));
    std::printf("getDirectorySize: %lld bytes (regular files only)\n", static_cast<long long>(total));
    std::printf("du %s: %s (counts folder entries too)\n", qPrintable(duArguments(root).mid(0, 3).join(u' ')),
                duOutput.split('\t').first().constData());
    std::printf("median of %d runs: getDirectorySize %.1f ms, du %.1f ms, ratio %.2f\n", repetitions, oursMs, duMs,
                oursMs / duMs);
    return 0;
}
