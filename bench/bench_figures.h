#pragma once

// The figures every benchmark here reports, computed one way.

#include <QByteArray>
#include <QFile>
#include <QList>

#include <algorithm>
#include <unistd.h>
#include <vector>

namespace zazo::bench {

// The middle value (the mean of the two middle ones for an even count): one slow or one
// lucky run does not move it.
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The process's resident memory now, in MiB (0 where /proc is missing).
inline double residentMiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

} // namespace zazo::bench
