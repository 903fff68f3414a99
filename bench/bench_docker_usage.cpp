// The Docker measurement on a home folder laid out as Docker Desktop's: a sparse 64 GiB
// Docker.raw, 20,000 small files in ~/.docker. The system's du, df, mount and pgrep answer
// through wrappers; a fake docker answers its summary after one second. Prints the
// measurement's wall time beside the sum of the same commands run one by one, and the peak
// memory after measuring the 64 GiB image and then a 1 TiB one (it must not grow with the
// image's nominal size: the image's length is one status lookup, never a read).
//
//   bench_docker_usage [repetitions]

#include "features/docker/data/datasources/docker_datasource_impl.h"
#include "bench_figures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

using zazo::bench::median;

namespace {

const QString kData = QStringLiteral("/Library/Containers/com.docker.docker/Data/vms/0/data");

bool writeScript(const QString &path, const QString &body) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    file.write(("#!/bin/sh\n" + body + "\n").toUtf8());
    file.close();
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool sparseFile(const QString &path, qint64 length) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const QByteArray chunk(1 << 20, 'x'); // 16 MiB really written, spread over the image
    bool ok = ::ftruncate(fd, length) == 0;
    for (int i = 0; ok && i < 16; ++i) ok = ::pwrite(fd, chunk.constData(), chunk.size(), off_t(length / 16 * i)) == chunk.size();
    ::close(fd);
    return ok;
}

bool layOut(const QString &home, const QString &tools) {
    if (!QDir().mkpath(home + kData) || !sparseFile(home + kData + QStringLiteral("/Docker.raw"), qint64(64) << 30)) return false;
    for (int d = 0; d < 100; ++d) {
        const QString folder = home + QStringLiteral("/.docker/contexts/c%1").arg(d);
        if (!QDir().mkpath(folder)) return false;
        for (int f = 0; f < 200; ++f) {
            QFile file(folder + QStringLiteral("/meta%1.json").arg(f));
            if (!file.open(QIODevice::WriteOnly)) return false;
            file.write(QByteArray(100 + f, '{'));
        }
    }
    const QString summary = QStringLiteral(
        "{\"Active\":\"3\",\"Reclaimable\":\"1.2GB (45%)\",\"Size\":\"2.7GB\",\"TotalCount\":\"10\",\"Type\":\"Images\"}");
    return writeScript(tools + QStringLiteral("/du"), QStringLiteral("exec /usr/bin/du \"$@\""))
           && writeScript(tools + QStringLiteral("/df"), QStringLiteral("exec /bin/df \"$@\""))
           && writeScript(tools + QStringLiteral("/mount"), QStringLiteral("exec /bin/mount \"$@\""))
           && writeScript(tools + QStringLiteral("/pgrep"), QStringLiteral("exec /usr/bin/pgrep \"$@\""))
           && writeScript(tools + QStringLiteral("/docker"), QStringLiteral("/bin/sleep 1\nprintf '%s\\n' '") + summary + QLatin1Char('\''));
}

// The same commands the measurement runs, one after another, each awaited to its end.
double commandsOneByOne(const QString &home) {
    const QList<QStringList> commands{
        {QStringLiteral("du"), QStringLiteral("-sk"), home + kData},
        {QStringLiteral("du"), QStringLiteral("-sk"), home + QStringLiteral("/.docker")},
        {QStringLiteral("df"), QStringLiteral("-k"), home + kData},
        {QStringLiteral("mount")},
        {QStringLiteral("df"), QStringLiteral("-k")},
        {QStringLiteral("docker"), QStringLiteral("system"), QStringLiteral("df"), QStringLiteral("--format"), QStringLiteral("{{json .}}")},
        {QStringLiteral("pgrep"), QStringLiteral("-f"), QStringLiteral("com.docker.backend")},
        {QStringLiteral("pgrep"), QStringLiteral("-f"), QStringLiteral("Docker Desktop")},
    };
    QElapsedTimer clock;
    clock.start();
    for (const QStringList &command : commands) {
        QProcess process;
        process.start(command.first(), command.mid(1));
        process.waitForFinished(-1);
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

double measure(const QString &home) {
    QElapsedTimer clock;
    clock.start();
    zazo::DockerDatasourceImpl datasource(home + QStringLiteral("/Applications"));
    const zazo::DockerUsageModel usage = QCoro::waitFor(datasource.getDockerUsage());
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (!usage.installed || usage.diskImagePath.isEmpty() || usage.categories.isEmpty()) {
        std::fprintf(stderr, "the measurement did not see the layout\n");
        std::exit(2);
    }
    return ms;
}


} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QTemporaryDir home, tools;
    if (!home.isValid() || !tools.isValid() || !layOut(home.path(), tools.path())) {
        std::fprintf(stderr, "could not lay out the temporary home\n");
        return 2;
    }
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("PATH", QFile::encodeName(tools.path()));

    std::vector<double> together, alone;
    for (int r = 0; r < repetitions; ++r) {
        together.push_back(measure(home.path()));
        alone.push_back(commandsOneByOne(home.path()));
    }
    const long peak64 = zazo::bench::statusKb("VmHWM:");
    sparseFile(home.path() + kData + QStringLiteral("/Docker.raw"), qint64(1) << 40);
    measure(home.path());
    const long peak1T = zazo::bench::statusKb("VmHWM:");

    std::printf("Docker measurement, 64 GiB sparse image, 20,000 files in ~/.docker, docker answering after 1 s\n");
    std::printf("measurement: median %.0f ms; the same commands one by one: median %.0f ms (%d runs)\n", median(together),
                median(alone), repetitions);
    std::printf("peak memory: %ld KB after the 64 GiB image, %ld KB after a 1 TiB image\n", peak64, peak1T);
    return 0;
}
