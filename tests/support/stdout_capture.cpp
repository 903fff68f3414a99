/*
 * Points file descriptor 1 at a temporary file and later back, so stdio output and direct writes
 * to the descriptor are both caught. The constructor redirects, logLines rereads the file on each
 * call, and the destructor restores the descriptor before it replays the other lines.
 */
#include "support/stdout_capture.h"

#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace zazo::test {

StdoutCapture::StdoutCapture() {
    if (!file_.open()) qFatal("cannot create the file that captures standard output");
    // Text buffered before the capture must leave now, or it would land in the file.
    std::fflush(stdout);
    savedFd_ = ::dup(STDOUT_FILENO);
    ::dup2(file_.handle(), STDOUT_FILENO);
}

StdoutCapture::~StdoutCapture() {
    std::fflush(stdout);
    ::dup2(savedFd_, STDOUT_FILENO);
    ::close(savedFd_);
    // Whatever else was written meanwhile (a failed comparison's report) still reaches the
    // real output.
    QFile reader(file_.fileName());
    if (!reader.open(QIODevice::ReadOnly)) return;
    const QByteArray captured = reader.readAll();
    QByteArray others;
    for (const QByteArray &line : captured.split('\n'))
        if (!line.isEmpty() && !line.startsWith(">>> ")) others += line + '\n';
    std::fwrite(others.constData(), 1, size_t(others.size()), stdout);
    std::fflush(stdout);
}

QStringList StdoutCapture::logLines() const {
    std::fflush(stdout);
    // Reading through file_ itself would move the offset it shares with descriptor 1, and later
    // output would be written at the wrong place.
    QFile reader(file_.fileName());
    if (!reader.open(QIODevice::ReadOnly)) return {};
    QStringList lines;
    for (const QString &line : QString::fromUtf8(reader.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String(">>> "))) lines.append(line);
    return lines;
}

} // namespace zazo::test
