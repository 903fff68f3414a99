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

// Kilobytes of a /proc/self/status field such as "VmRSS:" or "VmHWM:" (the peak); -1 where
// /proc is missing.
inline qint64 statusKb(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Starts the peak (VmHWM) over from the present resident size; false where that is refused.
inline bool resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace zazo::bench
